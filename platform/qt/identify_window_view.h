// The Identify Object window: a modeless window over the chart that shows what its model
// (dialogs/identify_window.h) decides, one object at a time, and hands the buttons that
// reach beyond it (Center, Image, Notes, Scope, Sync, closing) to the main window.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

#include "dialogs/identify_window.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace yot::qt {

class IdentifyWindowView : public QDialog {
  Q_OBJECT

public:
  IdentifyWindowView(std::unique_ptr<IdentifyWindow> model, QWidget* parent);

  IdentifyWindow& Model() { return *model_; }
  // The button of a control id (1 more, 2 Quit, 13 Precess ... 18 Notes).
  QPushButton* Button(int id) const;
  QListWidget* Lines() const { return lines_; }
  QString Field(const char* name) const;  // "ra", "dec", "azimuth", "altitude", "magnitude", ...
  // Brings the controls in line with the model.
  void Refresh();
  // The telescope interface changed while the window is open: Scope and Sync follow it.
  void SetTelescope(bool enabled, bool canSync);

  // What the main window does for the buttons. Scope and Sync are called only while their
  // buttons are enabled.
  std::function<void(long double raHours, long double decDegrees)> onCentre;
  std::function<void()> onScope;
  std::function<void()> onSync;
  // Starts an external program on a file; false when it could not be started.
  std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
  QString imageViewer;
  QString editor;
  std::function<void()> onImageViewerFailed;  // messages 160/161 shown, viewer disabled
  std::function<void(const QString& program)> onEditorFailed;
  std::function<void()> onBeep;
  // The shown object changed (the identification mark follows it) or the window closed.
  std::function<void()> onShownChanged;
  std::function<void()> onClosed;

  // Closes the window as Quit does, without the main window asking again.
  void CloseWindow();

protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape and the close button: the window's own close, then the dialog really hides
  // (QDialog's close event keeps a window that is still visible after reject()).
  void reject() override {
    CloseWindow();
    QDialog::reject();
  }

private:
  void More();
  void Image();
  void Notes();
  void Centre();

  std::unique_ptr<IdentifyWindow> model_;
  QLabel* ra_ = nullptr;
  QLabel* dec_ = nullptr;
  QLabel* azimuth_ = nullptr;
  QLabel* altitude_ = nullptr;
  QLabel* magnitude_ = nullptr;
  QLabel* rises_ = nullptr;
  QLabel* transits_ = nullptr;
  QLabel* sets_ = nullptr;
  QListWidget* lines_ = nullptr;
  QPushButton* more_ = nullptr;
  QPushButton* quit_ = nullptr;
  QPushButton* precess_ = nullptr;
  QPushButton* image_ = nullptr;
  QPushButton* centre_ = nullptr;
  QPushButton* scope_ = nullptr;
  QPushButton* sync_ = nullptr;
  QPushButton* notes_ = nullptr;
  bool closed_ = false;
};

}  // namespace yot::qt
