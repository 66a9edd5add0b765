#include "platform/qt/night_palette.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <optional>

#include "chart/colours.h"

namespace yot::qt {

namespace {

std::optional<QPalette>& Saved() {
  static std::optional<QPalette> saved;
  return saved;
}

QColor Element(int element) { return QColor(kNightPalette[std::size_t(element)], 0, 0); }
constexpr int kHighlightElement = 13;

// The night palette's reds as the widgets need them: a desktop style draws frames,
// separators, check box and radio outlines and scroll bars in shades derived from the
// window colour, which in the night palette is black, so they would vanish; and the
// greyed text of the palette is nearly as bright as the normal text. These two shades
// keep frames visible and greyed items plainly dimmer than live ones.
const QColor kFrameRed(176, 0, 0);
const QColor kDimRed(112, 0, 0);
const QColor kScrollGrooveRed(72, 0, 0);
// The chosen row of a list, the selected text of a field and the item under the mouse
// in a menu: bright text on a dark red bar, as every other text of the scheme is bright
// on black. The desktop's dark text on a bright bar is unreadable in thin red strokes
// (the style shades the bar and smooths the letters into it) and lights the dark-adapted
// eye more than the text does.
const QColor kSelectionRed(96, 0, 0);

bool& NightActive() {
  static bool active = false;
  return active;
}

// Draws every element as the desktop style does, but under the night palette hands the
// frame-drawing parts a window colour from which the style's outlines come out red.
class NightStyle : public QProxyStyle {
public:
  explicit NightStyle(QStyle* base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (!NightActive() || !IsFrame(element)) return QProxyStyle::drawPrimitive(element, option, painter, widget);
    WithFrameColours(option, false, [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const bool separator = item && item->menuItemType == QStyleOptionMenuItem::Separator;
    if (!NightActive() || !separator || element != CE_MenuItem)
      return QProxyStyle::drawControl(element, option, painter, widget);
    // The desktop style draws separators in a fixed translucent black, lost on a black
    // menu: here they are a red line across the item.
    painter->save();
    painter->fillRect(option->rect, option->palette.window());
    painter->setPen(kFrameRed);
    const int y = option->rect.center().y();
    painter->drawLine(option->rect.left() + 4, y, option->rect.right() - 4, y);
    painter->restore();
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const bool framed = control == CC_ScrollBar || control == CC_ComboBox || control == CC_SpinBox ||
                        control == CC_GroupBox || control == CC_Slider;
    if (!NightActive() || !framed) return QProxyStyle::drawComplexControl(control, option, painter, widget);
    WithFrameColours(option, control == CC_ScrollBar,
                     [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); });
  }

private:
  static bool IsFrame(PrimitiveElement element) {
    switch (element) {
      case PE_Frame:
      case PE_FrameLineEdit:
      case PE_PanelLineEdit:
      case PE_FrameGroupBox:
      case PE_FrameMenu:
      case PE_PanelMenu:
      case PE_FrameWindow:
      case PE_FrameDefaultButton:
      case PE_FrameButtonBevel:
      case PE_PanelButtonCommand:
      case PE_IndicatorCheckBox:
      case PE_IndicatorRadioButton:
      case PE_IndicatorToolBarSeparator:
      case PE_FrameStatusBarItem:
      case PE_FrameTabWidget:
        return true;
      default:
        return false;
    }
  }
  // The option is the caller's: its palette is changed for this one drawing and put back.
  template <typename Draw>
  static void WithFrameColours(const QStyleOption* option, bool scrollBar, Draw draw) {
    auto* o = const_cast<QStyleOption*>(option);
    const QPalette saved = o->palette;
    // A scroll bar's groove is filled with the window colour: a dark red groove under
    // a bright handle, as on the desktop a light groove under a shaded one.
    if (scrollBar) o->palette.setColor(QPalette::Button, kScrollGrooveRed);
    else o->palette.setColor(QPalette::Window, kFrameRed);
    // The style rings the field with the focus in the highlight colour: there it is the
    // scheme's bright highlight red (element 13), not the dark bar of a chosen row.
    o->palette.setColor(QPalette::Highlight, Element(kHighlightElement));
    draw();
    o->palette = saved;
  }
};

// The style is wrapped once, the first time a red scheme comes; in the other schemes
// it draws exactly as the desktop style.
void InstallNightStyle() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || dynamic_cast<NightStyle*>(QApplication::style())) return;
  QStyle* base = QStyleFactory::create(QApplication::style()->name());
  if (!base) return;
  QApplication::setStyle(new NightStyle(base));
}

}  // namespace

QPalette NightPalette() {
  // The desktop elements mapped to the widget roles that play their part.
  enum : int {
    ScrollBar = 0, Background = 1, Window = 5, WindowFrame = 6, MenuText = 7, WindowText = 8,
    HighlightText = 14, ButtonFace = 15, ButtonShadow = 16, GrayText = 17,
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
  p.setColor(QPalette::Highlight, kSelectionRed);
  p.setColor(QPalette::HighlightedText, Element(MenuText));
  p.setColor(QPalette::Light, Element(ButtonHighlight));
  p.setColor(QPalette::Midlight, Element(ButtonShadow));
  p.setColor(QPalette::Mid, Element(ButtonShadow));
  p.setColor(QPalette::Dark, Element(ButtonShadow));
  p.setColor(QPalette::Shadow, Element(WindowFrame));
  p.setColor(QPalette::ToolTipBase, Element(Window));
  p.setColor(QPalette::ToolTipText, Element(WindowText));
  p.setColor(QPalette::PlaceholderText, Element(GrayText));
  p.setColor(QPalette::Link, Element(MenuText));
  // Greyed texts are drawn plainly dimmer than live ones, and without the bright
  // embossing some styles give them from the light shade.
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
                                   QPalette::HighlightedText, QPalette::BrightText, QPalette::PlaceholderText})
    p.setColor(QPalette::Disabled, role, kDimRed);
  p.setColor(QPalette::Disabled, QPalette::Light, Element(Window));
  p.setColor(QPalette::Disabled, QPalette::Highlight, Element(Window));
  // Frames, separators and bevels in a red that shows on the black faces.
  p.setColor(QPalette::Mid, kFrameRed);
  p.setColor(QPalette::Dark, kFrameRed);
  p.setColor(QPalette::Shadow, kDimRed);
  (void)ScrollBar;
  (void)GrayText;
  (void)HighlightText;
  return p;
}

bool ApplySchemePalette(std::uint8_t colourScheme) {
  if (SchemeUsesNightPalette(colourScheme)) {
    if (Saved()) return false;
    Saved() = QGuiApplication::palette();
    InstallNightStyle();
    NightActive() = true;
    QGuiApplication::setPalette(NightPalette());
    return true;
  }
  if (!Saved()) return false;
  RestoreDesktopPalette();
  return true;
}

void RestoreDesktopPalette() {
  if (!Saved()) return;
  NightActive() = false;
  QGuiApplication::setPalette(*Saved());
  Saved().reset();
}

}  // namespace yot::qt
