/*
 * Builds the dialog's widgets once and from then on copies the model's view into them: a button
 * handler asks the model to act, and Refresh rewrites the labels, the list and the button states
 * from what it decided. Effects outside the dialog go out through callbacks that the owner sets
 * after construction, so a handler tests its callback before calling it. Closing by button, by
 * Escape or by the window frame passes the closed_ flag, which lets the model's Close and onClosed
 * run only once.
 */
#include "platform/qt/identify_window_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/client_area.h"
#include "platform/qt/qt_message_box.h"

namespace yot::qt {

namespace {

// The name becomes the Qt object name, which is the key Field searches by; renaming a label here
// makes Field return an empty string for the old name.
QLabel* ValueLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setMinimumWidth(110);
  return label;
}

}  // namespace

// The callbacks are still empty while this runs, so the Refresh at its end leaves Scope and Sync
// disabled. The owner has to call Refresh again once onScope and onSync are set.
IdentifyWindowView::IdentifyWindowView(std::unique_ptr<IdentifyWindow> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
  setObjectName(QStringLiteral("IDENTIFYOBJECT"));
  setWindowTitle(QStringLiteral("Identify Object"));
  setModal(false);
  // Qt deletes the dialog, and the model with it, after an accepted close; a pointer kept
  // elsewhere has to be dropped in onClosed.
  setAttribute(Qt::WA_DeleteOnClose);
  startProgram = [](const QString& program, const QStringList& arguments) {
    // An argument list, never a shell: a file name with blanks or shell characters is
    // one argument and nothing else.
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
  };

  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const auto caption = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
  ra_ = ValueLabel("ra", this);
  dec_ = ValueLabel("dec", this);
  azimuth_ = ValueLabel("azimuth", this);
  altitude_ = ValueLabel("altitude", this);
  magnitude_ = ValueLabel("magnitude", this);
  grid->addWidget(caption("RA:"), 0, 0);
  grid->addWidget(ra_, 0, 1);
  grid->addWidget(caption("Dec:"), 0, 2);
  grid->addWidget(dec_, 0, 3);
  grid->addWidget(caption("Azimuth:"), 1, 0);
  grid->addWidget(azimuth_, 1, 1);
  grid->addWidget(caption("Altitude:"), 1, 2);
  grid->addWidget(altitude_, 1, 3);
  grid->addWidget(caption("Mag:"), 2, 0);
  grid->addWidget(magnitude_, 2, 1);
  outer->addLayout(grid);

  lines_ = new QListWidget(this);
  lines_->setObjectName(QStringLiteral("lines"));
  lines_->setMinimumWidth(380);
  lines_->setFixedHeight(110);
  outer->addWidget(lines_);
  rises_ = ValueLabel("rises", this);
  transits_ = ValueLabel("transits", this);
  sets_ = ValueLabel("sets", this);
  for (QLabel* l : {rises_, transits_, sets_}) outer->addWidget(l);

  const auto button = [this](int id, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setObjectName(QStringLiteral("button%1").arg(id));
    // Push buttons in a dialog are auto-default, so Enter would press the one with the focus. With
    // this off, Enter goes to the default button, More.
    b->setAutoDefault(false);
    return b;
  };
  precess_ = button(kIdentifyPrecess, "Precess");
  centre_ = button(kIdentifyCenter, "Center");
  image_ = button(kIdentifyImage, "Image");
  scope_ = button(kIdentifyScope, "Scope");
  sync_ = button(kIdentifySync, "Sync");
  notes_ = button(kIdentifyNotes, "Notes");
  more_ = button(kIdentifyMore, "0 more");
  more_->setDefault(true);
  quit_ = button(kIdentifyQuit, "Quit");
  auto* row1 = new QHBoxLayout;
  for (QPushButton* b : {precess_, centre_, image_, notes_}) row1->addWidget(b);
  auto* row2 = new QHBoxLayout;
  for (QPushButton* b : {scope_, sync_, more_, quit_}) row2->addWidget(b);
  outer->addLayout(row1);
  outer->addLayout(row2);

  connect(more_, &QPushButton::clicked, this, &IdentifyWindowView::More);
  connect(quit_, &QPushButton::clicked, this, &IdentifyWindowView::CloseWindow);
  connect(precess_, &QPushButton::clicked, this, [this] {
    model_->Precess();
    Refresh();
  });
  connect(centre_, &QPushButton::clicked, this, &IdentifyWindowView::Centre);
  connect(image_, &QPushButton::clicked, this, &IdentifyWindowView::Image);
  connect(notes_, &QPushButton::clicked, this, &IdentifyWindowView::Notes);
  connect(scope_, &QPushButton::clicked, this, [this] {
    if (onScope && model_->View().scopeEnabled) onScope();
  });
  connect(sync_, &QPushButton::clicked, this, [this] {
    if (onSync && model_->View().syncEnabled) onSync();
  });
  Refresh();
}

QPushButton* IdentifyWindowView::Button(int id) const {
  switch (id) {
    case kIdentifyMore: return more_;
    case kIdentifyQuit: return quit_;
    case kIdentifyPrecess: return precess_;
    case kIdentifyImage: return image_;
    case kIdentifyCenter: return centre_;
    case kIdentifyScope: return scope_;
    case kIdentifySync: return sync_;
    case kIdentifyNotes: return notes_;
    default: return nullptr;
  }
}

// An unknown name gives an empty string, the same answer as a label without text.
QString IdentifyWindowView::Field(const char* name) const {
  const QLabel* label = findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QString();
}

void IdentifyWindowView::Refresh() {
  const IdentifyView& v = model_->View();
  setWindowTitle(FromAnsi(v.caption));
  ra_->setText(FromAnsi(v.ra));
  dec_->setText(FromAnsi(v.dec));
  azimuth_->setText(FromAnsi(v.azimuth));
  altitude_->setText(FromAnsi(v.altitude));
  magnitude_->setText(FromAnsi(v.magnitude));
  rises_->setText(FromAnsi(v.rises));
  transits_->setText(FromAnsi(v.transits));
  sets_->setText(FromAnsi(v.sets));
  lines_->clear();
  for (const std::string& line : v.lines) lines_->addItem(FromAnsi(line));
  more_->setText(FromAnsi(v.moreCaption));
  precess_->setEnabled(v.precessEnabled);
  image_->setEnabled(v.imageEnabled);
  notes_->setEnabled(v.notesEnabled);
  // The telescope buttons follow the telescope interface (disabled without one).
  scope_->setEnabled(v.scopeEnabled && onScope != nullptr);
  sync_->setEnabled(v.syncEnabled && onSync != nullptr);
}

// Only the two buttons are touched: a full Refresh would clear the list and lose its selection and
// scroll position.
void IdentifyWindowView::SetTelescope(bool enabled, bool canSync) {
  model_->SetTelescope(enabled, canSync);
  const IdentifyView& v = model_->View();
  scope_->setEnabled(v.scopeEnabled && onScope != nullptr);
  sync_->setEnabled(v.syncEnabled && onSync != nullptr);
}

// When the model has nothing more to show, the window closes itself. Otherwise the controls are
// refreshed before the owner hears of the change, so both agree on the shown object.
void IdentifyWindowView::More() {
  QApplication::setOverrideCursor(BusyCursor());
  const bool shown = model_->More();
  QApplication::restoreOverrideCursor();
  if (!shown) {
    CloseWindow();
    return;
  }
  Refresh();
  if (onShownChanged) onShownChanged();
}

// The place is read and handed over before the close, because CloseWindow closes the model and
// runs onClosed.
void IdentifyWindowView::Centre() {
  const IdentifyWindow::Centre c = model_->CentreOn();
  if (onCentre) onCentre(c.raHours, c.decDegrees);
  CloseWindow();
}

// Without a next image nothing changes. After a failed start the model is told first, so that the
// Refresh at the end, which runs in either case, shows the button as the model now has it.
void IdentifyWindowView::Image() {
  const std::optional<std::string> file = model_->NextImage();
  if (!file) return;
  if (!startProgram(imageViewer, {QString::fromStdString(*file)})) {
    model_->DisableImageViewer();
    if (onImageViewerFailed) onImageViewerFailed();
  }
  Refresh();
}

// The model writes the file and gives its path; without a path there is a beep and no editor. An
// empty editor name counts as a failed start with the default startProgram.
void IdentifyWindowView::Notes() {
  const std::optional<std::string> path = model_->WriteNotes();
  if (!path) {
    if (onBeep) onBeep();
    return;
  }
  if (!startProgram(editor, {QString::fromStdString(*path)}) && onEditorFailed) onEditorFailed(editor);
}

void IdentifyWindowView::CloseWindow() {
  if (closed_) return;
  // Set before the callback and close(), since both can lead back here or to closeEvent, where a
  // second pass would close the model again.
  closed_ = true;
  model_->Close();
  if (onClosed) onClosed();
  close();
}

// Reached through close() with closed_ already set, or straight from the window frame. The base
// handler calls reject(), which calls CloseWindow again, so the flag has to be up before it.
void IdentifyWindowView::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    model_->Close();
    if (onClosed) onClosed();
  }
  QDialog::closeEvent(event);
}

}  // namespace yot::qt
