#include "platform/qt/night_palette.h"

#include <QApplication>

#include <optional>

#include "chart/colours.h"

namespace yot::qt {

namespace {

std::optional<QPalette>& Saved() {
  static std::optional<QPalette> saved;
  return saved;
}

QColor Element(int element) { return QColor(kNightPalette[std::size_t(element)], 0, 0); }

}  // namespace

QPalette NightPalette() {
  // The desktop elements mapped to the widget roles that play their part.
  enum : int {
    ScrollBar = 0, Background = 1, Window = 5, WindowFrame = 6, MenuText = 7, WindowText = 8,
    Highlight = 13, HighlightText = 14, ButtonFace = 15, ButtonShadow = 16, GrayText = 17,
    ButtonText = 18, ButtonHighlight = 20,
  };
  QPalette p;
  p.setColor(QPalette::Window, Element(ButtonFace));
  p.setColor(QPalette::WindowText, Element(WindowText));
  p.setColor(QPalette::Base, Element(Window));
  p.setColor(QPalette::AlternateBase, Element(Background));
  p.setColor(QPalette::Text, Element(WindowText));
  p.setColor(QPalette::Button, Element(ButtonFace));
  p.setColor(QPalette::ButtonText, Element(ButtonText));
  p.setColor(QPalette::BrightText, Element(MenuText));
  p.setColor(QPalette::Highlight, Element(Highlight));
  p.setColor(QPalette::HighlightedText, Element(HighlightText));
  p.setColor(QPalette::Light, Element(ButtonHighlight));
  p.setColor(QPalette::Midlight, Element(ButtonShadow));
  p.setColor(QPalette::Mid, Element(ButtonShadow));
  p.setColor(QPalette::Dark, Element(ButtonShadow));
  p.setColor(QPalette::Shadow, Element(WindowFrame));
  p.setColor(QPalette::ToolTipBase, Element(Window));
  p.setColor(QPalette::ToolTipText, Element(WindowText));
  p.setColor(QPalette::PlaceholderText, Element(GrayText));
  p.setColor(QPalette::Link, Element(MenuText));
  p.setColor(QPalette::Disabled, QPalette::Text, Element(GrayText));
  p.setColor(QPalette::Disabled, QPalette::WindowText, Element(GrayText));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, Element(GrayText));
  (void)ScrollBar;
  return p;
}

bool ApplySchemePalette(std::uint8_t colourScheme) {
  if (SchemeUsesNightPalette(colourScheme)) {
    if (Saved()) return false;
    Saved() = QGuiApplication::palette();
    QGuiApplication::setPalette(NightPalette());
    return true;
  }
  if (!Saved()) return false;
  RestoreDesktopPalette();
  return true;
}

void RestoreDesktopPalette() {
  if (!Saved()) return;
  QGuiApplication::setPalette(*Saved());
  Saved().reset();
}

}  // namespace yot::qt
