/*
 * Shows a DialogModel as a modal Qt dialog. Build makes the widgets and arranges them in group
 * boxes, and Load copies the model's state into them. A user action goes the other way: a signal
 * handler passes it to the model, then usually loads the controls again, so the model decides what
 * is shown. Setting a widget emits the same signals as a user does, so loading_ marks those
 * moments and the handlers drop what arrives then. OK closes the dialog only if the model accepts;
 * otherwise the focus moves to the field the model names.
 */
#include "platform/qt/dialogs/dialog_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <map>

#include "platform/qt/qt_message_box.h"
#include "text/ansi.h"

namespace yot::qt {

namespace {

QString Text(const std::string& ansi) { return FromAnsi(ansi); }
std::string Ansi(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

// The colour sample: a square painted in the nearest colour the display shows.
class ColourSample : public QWidget {
public:
  explicit ColourSample(QWidget* parent) : QWidget(parent) {}
  void SetColour(std::uint32_t colour) {
    // Red is in the lowest byte, then green, then blue: 0xFF8040 gives red 64, green 128 and blue
    // 255.
    colour_ = QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    update();
  }
  QColor Colour() const { return colour_; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), colour_);
    p.setPen(palette().color(QPalette::WindowText));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height, so without the -1 its right and bottom edges would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

private:
  QColor colour_;
};

// Translates Qt's slider action into the model's. For other actions, such as a jump to either end,
// known is false and the returned value is only a filler that the caller must ignore.
ScrollAction ActionOf(int sliderAction, bool& known) {
  known = true;
  switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollAction::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollAction::LineRight;
    case QAbstractSlider::SliderPageStepSub: return ScrollAction::PageLeft;
    case QAbstractSlider::SliderPageStepAdd: return ScrollAction::PageRight;
    case QAbstractSlider::SliderMove: return ScrollAction::ThumbTrack;
    default: known = false; return ScrollAction::ThumbPosition;
  }
}

}  // namespace

DialogView::DialogView(DialogModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setObjectName(QString::fromStdString(model_.Resource()));
  setWindowTitle(Text(model_.Caption()));
  setModal(true);
  Build();
  // The model reports a control it has changed by itself, and only that control is reloaded. The
  // callback captures this view, so the destructor has to remove it.
  model_.onChanged = [this](int id) {
    if (loading_) return;
    if (const yot::Control* c = model_.Find(id)) {
      LoadControl(*c);
      // A handler that runs a long loop (the region reader) shows its progress at once.
      if (QWidget* w = widgets_.value(id, nullptr)) w->repaint();
    }
  };
  model_.onBeep = [] { QApplication::beep(); };
  Load();
  // An edit opened on a long text (a path) is made wide enough to show it, up to a limit.
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    // A text 300 pixels wide asks for 324; one of 500 would ask for 524 and is held at 420.
    const int wanted = e->fontMetrics().horizontalAdvance(e->text()) + 24;
    if (wanted > e->sizeHint().width()) e->setMinimumWidth(std::min(wanted, 420));
  }
}

DialogView::~DialogView() {
  // The model is only referenced and can outlive the view; a callback left in place would then run
  // on a destroyed dialog.
  model_.onChanged = nullptr;
  model_.onBeep = nullptr;
}

// Creates the widget for a control and connects its signals. The handlers capture the id, not the
// control, and look up the current state in the model when they run.
QWidget* DialogView::MakeWidget(const yot::Control& c) {
  const int id = c.id;
  QWidget* widget = nullptr;
  switch (c.kind) {
    case ControlKind::Button: {
      auto* b = new QPushButton(Text(c.caption));
      // Otherwise a button with the focus would become the default, and Enter would press it in
      // place of OK.
      b->setAutoDefault(false);
      connect(b, &QPushButton::clicked, this, [this, id] {
        model_.Press(id);
        Load();
        // The base class accept closes the dialog directly; DialogView::accept would put the
        // question to model_.Ok() as well.
        if (model_.EndedWithOk()) QDialog::accept();
        else if (model_.FocusField() != 0) ShowRefusal();
      });
      widget = b;
      break;
    }
    case ControlKind::Check: {
      auto* b = new QCheckBox(Text(c.caption));
      connect(b, &QCheckBox::toggled, this, [this, id](bool on) {
        if (loading_) return;
        model_.Toggle(id, on);
        Load();
      });
      widget = b;
      break;
    }
    case ControlKind::Radio: {
      auto* b = new QRadioButton(Text(c.caption));
      b->setAutoExclusive(false);  // the model keeps the group exclusive
      connect(b, &QRadioButton::toggled, this, [this, id](bool on) {
        if (loading_) return;
        // Without Qt's exclusion, a click on the button already set switches it off. The model is
        // not told of that, and Load puts back the state it holds.
        if (on) model_.Toggle(id, true);
        Load();
      });
      widget = b;
      break;
    }
    case ControlKind::Edit: {
      auto* e = new QLineEdit;
      e->setMaxLength(int(c.capacity));
      // textEdited comes only from the user's typing and not from setText, so this handler needs
      // no loading_ check.
      connect(e, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        model_.SetText(id, Ansi(text));
      });
      widget = e;
      break;
    }
    case ControlKind::Label: {
      auto* l = new QLabel;
      l->setWordWrap(false);
      widget = l;
      break;
    }
    case ControlKind::Scroll: {
      auto* s = new QScrollBar(Qt::Horizontal);
      s->setRange(c.minimum, c.maximum);
      s->setSingleStep(c.lineStep);
      s->setPageStep(c.pageStep);
      s->setMinimumWidth(220);
      s->setFocusPolicy(Qt::StrongFocus);
      // Qt emits actionTriggered after moving the slider position but before taking it as the
      // value. A position set in this handler is therefore the one the bar ends up with.
      connect(s, &QScrollBar::actionTriggered, this, [this, id, s](int action) {
        bool known = false;
        const ScrollAction a = ActionOf(action, known);
        if (!known) return;
        model_.Scroll(id, a, s->sliderPosition());
        // The bar moves by the model's steps; the model's position wins.
        s->setSliderPosition(model_.Position(id));
        Load();
      });
      // Moves that come as no scroll action (keys Home and End, a wheel) take the
      // bar's position as a thumb position.
      connect(s, &QScrollBar::valueChanged, this, [this, id](int value) {
        // After an action handled above, the bar and the model already agree, so the move is not
        // sent a second time.
        if (loading_ || model_.Position(id) == value) return;
        model_.Scroll(id, ScrollAction::ThumbPosition, value);
        Load();
      });
      // A drag arrives as a run of ThumbTrack actions; the release ends it with one ThumbPosition.
      // The bar no longer counts as held here, so Load may correct its value.
      connect(s, &QScrollBar::sliderReleased, this, [this, id, s] {
        model_.Scroll(id, ScrollAction::ThumbPosition, s->sliderPosition());
        Load();
      });
      widget = s;
      break;
    }
    case ControlKind::Combo: {
      auto* b = new QComboBox;
      // The items go in before the signal is connected: the first one moves the index from -1 to
      // 0, which could otherwise reach the model as a choice.
      for (const std::string& item : c.items) b->addItem(Text(item));
      connect(b, &QComboBox::currentIndexChanged, this, [this, id](int index) {
        if (loading_) return;
        model_.Select(id, index);
        Load();
      });
      widget = b;
      break;
    }
    case ControlKind::List: {
      auto* l = new QListWidget;
      for (const std::string& item : c.items) l->addItem(Text(item));
      l->setMinimumSize(260, 200);
      // The model follows what the user selects, not the current row: a list that
      // takes the focus makes its first row current without selecting it, and that is
      // no choice.
      connect(l, &QListWidget::itemSelectionChanged, this, [this, id, l] {
        if (loading_) return;
        const QList<QListWidgetItem*> chosen = l->selectedItems();
        const int row = chosen.isEmpty() ? -1 : l->row(chosen.front());
        if (row < 0 || row == model_.Selection(id)) return;
        // A choice by a press of the mouse: the click that ends it is no second choice.
        clickChosen_ = (QApplication::mouseButtons() & Qt::LeftButton) ? row : -1;
        model_.Select(id, row);
        Load();
      });
      // A click on the chosen entry chooses it again (a dialog refills its fields).
      connect(l, &QListWidget::itemClicked, this, [this, id, l](QListWidgetItem* item) {
        const int row = l->row(item);
        const bool justChosen = row == clickChosen_;
        clickChosen_ = -1;
        if (loading_ || justChosen || row != model_.Selection(id)) return;
        model_.Select(id, row);
        Load();
      });
      connect(l, &QListWidget::itemDoubleClicked, this, [this, id, l](QListWidgetItem* item) {
        // Activate decides whether the double click also ends the dialog; if so, it closes without
        // a call to model_.Ok().
        if (model_.Activate(id, l->row(item))) QDialog::accept();
      });
      widget = l;
      break;
    }
    case ControlKind::ColourSample: {
      // No layout takes the sample, so it needs the dialog as its parent here and gets its place
      // from PlaceColourSample.
      widget = new ColourSample(this);
      break;
    }
  }
  widget->setObjectName(QString::fromStdString(ControlName(c)));
  // Controls with id 0 stay out of the map, since they would replace one another there.
  // LoadControl finds no widget for them, so Build must set a fixed label's text itself.
  if (id != 0) widgets_.insert(id, widget);
  return widget;
}

void DialogView::Build() {
  const DialogLayout* layout = FindDialogLayout(model_.Resource());
  const bool side = layout && layout->buttonsAtSide;
  QBoxLayout* outer = side ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);

  // Sections in the order their first control comes; buttons outside any group box sit
  // in the button row.
  std::vector<std::string> order;
  // The map sorts its groups by name, which is why the order of arrival is kept separately.
  std::map<std::string, std::vector<const yot::Control*>> sections;
  std::vector<const yot::Control*> rowButtons;
  for (const yot::Control& c : model_.Controls()) {
    if (c.kind == ControlKind::ColourSample) {
      MakeWidget(c);
      continue;
    }
    if (c.kind == ControlKind::Button && c.group.empty()) {
      rowButtons.push_back(&c);
      continue;
    }
    if (!sections.count(c.group)) order.push_back(c.group);
    sections[c.group].push_back(&c);
  }
  int nextRow = 0;
  for (const std::string& group : order) {
    // A section the layout does not mention goes in column 0 below the rows used so far: after one
    // placed at row 1 with a span of 1, nextRow is 2.
    SectionPlacement place{nullptr, nextRow, 0, 1, 1, 1};
    if (layout) {
      for (const SectionPlacement& p : layout->sections)
        if (group == p.group) place = p;
    }
    nextRow = std::max(nextRow, place.row + place.rowSpan);
    QWidget* box = group.empty() ? new QWidget : new QGroupBox(Text(group));
    auto* cells = new QGridLayout(box);
    if (group.empty()) cells->setContentsMargins(0, 0, 0, 0);
    int row = 0, column = 0;
    for (const yot::Control* c : sections[group]) {
      QWidget* w = MakeWidget(*c);
      // A list or combo box takes a row of its own where the controls flow in columns.
      const bool wide = place.columns > 1 && (c->kind == ControlKind::Combo || c->kind == ControlKind::List);
      // With two columns, two check boxes fill row 0 and a third starts row 1. A list coming next
      // cannot share that row, so it moves to row 2, spans both columns and leaves row 3 for what
      // follows.
      if (wide && column != 0) {
        ++row;
        column = 0;
      }
      const int at = row, columnSpan = wide ? place.columns : 1;
      const int atColumn = column;
      column += columnSpan;
      if (column >= place.columns) {
        column = 0;
        ++row;
      }
      const bool captioned = !c->caption.empty() &&
                             (c->kind == ControlKind::Edit || c->kind == ControlKind::Scroll ||
                              c->kind == ControlKind::Combo);
      // Each column of controls is two grid columns, captions and their fields, so
      // that the fields of a group line up.
      if (!captioned) {
        if (c->kind == ControlKind::Label && c->id == 0) static_cast<QLabel*>(w)->setText(Text(c->text));
        // In the second column of controls (atColumn 1) an uncaptioned control covers grid columns
        // 2 and 3, while a captioned one has its caption in 2 and its field in 3. A combo box
        // spanning two columns has its caption in 0 and its field in 1 to 3.
        cells->addWidget(w, at, 2 * atColumn, 1, 2 * columnSpan);
        continue;
      }
      auto* caption = new QLabel(Text(c->caption));
      caption->setBuddy(w);
      cells->addWidget(caption, at, 2 * atColumn);
      cells->addWidget(w, at, 2 * atColumn + 1, 1, 2 * columnSpan - 1);
    }
    grid->addWidget(box, place.row, place.column, place.rowSpan, place.columnSpan);
  }

  QBoxLayout* buttons = side ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
  for (const yot::Control* c : rowButtons) buttons->addWidget(MakeWidget(*c));
  // In a bottom row the stretch separates the model's own buttons from OK and Cancel at the right;
  // at the side it comes last and keeps the buttons at the top.
  if (!side) buttons->addStretch(1);
  ok_ = new QPushButton(Text(model_.OkCaption()));
  ok_->setObjectName(QStringLiteral("button1"));
  ok_->setDefault(true);
  // OK goes through DialogView::accept, so the model can refuse and keep the dialog open.
  connect(ok_, &QPushButton::clicked, this, &DialogView::accept);
  buttons->addWidget(ok_);
  widgets_.insert(kOkButton, ok_);
  if (model_.HasCancel()) {
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("button2"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    widgets_.insert(kCancelButton, cancel);
  }
  if (side) buttons->addStretch(1);
  outer->addLayout(buttons);
}

void DialogView::LoadControl(const yot::Control& c) {
  QWidget* w = widgets_.value(c.id, nullptr);
  if (!w) return;
  // The earlier value is restored rather than false, so that a call made during another load does
  // not end the protection too soon.
  const bool wasLoading = loading_;
  loading_ = true;
  w->setEnabled(c.enabled);
  switch (c.kind) {
    case ControlKind::Button: break;
    case ControlKind::Check:
    case ControlKind::Radio: static_cast<QAbstractButton*>(w)->setChecked(c.checked); break;
    case ControlKind::Edit: {
      auto* e = static_cast<QLineEdit*>(w);
      const QString text = Text(c.text);
      // setText moves the cursor to the end and drops the selection, so a text that already
      // matches is left alone while the user types.
      if (e->text() != text) e->setText(text);
      break;
    }
    case ControlKind::Label: static_cast<QLabel*>(w)->setText(Text(c.text)); break;
    case ControlKind::Scroll: {
      auto* s = static_cast<QScrollBar*>(w);
      // A thumb the user is holding is not moved from here; the Load after its release brings the
      // bar to the model's position.
      if (!s->isSliderDown() && s->value() != c.position) s->setValue(c.position);
      break;
    }
    case ControlKind::Combo: static_cast<QComboBox*>(w)->setCurrentIndex(c.selection); break;
    case ControlKind::List: {
      auto* l = static_cast<QListWidget*>(w);
      // A dialog may change its entries (a site added or deleted).
      bool same = l->count() == static_cast<int>(c.items.size());
      // Entries are compared first because a refill destroys the items and loses the scroll
      // position.
      for (int i = 0; same && i < l->count(); ++i) same = l->item(i)->text() == Text(c.items[std::size_t(i)]);
      if (!same) {
        l->clear();
        for (const std::string& item : c.items) l->addItem(Text(item));
      }
      if (c.selection < 0) {
        // The current row and the selection are separate in Qt, so both are cleared when the model
        // has no choice.
        l->setCurrentRow(-1);
        l->clearSelection();
      } else {
        l->setCurrentRow(c.selection);
      }
      break;
    }
    case ControlKind::ColourSample: static_cast<ColourSample*>(w)->SetColour(c.colour); break;
  }
  loading_ = wasLoading;
}

// Reloads the whole dialog, because an action on one control may change others in the model.
void DialogView::Load() {
  for (const yot::Control& c : model_.Controls()) LoadControl(c);
}

void DialogView::accept() {
  const OkResult r = model_.Ok();
  // Loading comes before the answer is looked at, so that values Ok has changed are shown even
  // when it refuses.
  Load();
  if (r.accepted) {
    QDialog::accept();
    return;
  }
  ShowRefusal();
}

void DialogView::ShowRefusal() {
  // A focus field of 0 has no widget in the map, so nothing happens.
  QWidget* w = widgets_.value(model_.FocusField(), nullptr);
  if (!w) return;
  w->setFocus(Qt::OtherFocusReason);
  // The text is selected only when the model names the same field for both, so that typing
  // replaces the refused entry.
  if (auto* e = qobject_cast<QLineEdit*>(w); e && model_.SelectedField() == model_.FocusField()) e->selectAll();
}

void DialogView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The size must be settled before centring, which depends on it, and before the sample is placed
  // as a share of it.
  adjustSize();
  CentreOnScreen(*this);
  PlaceColourSample();
}

void DialogView::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceColourSample();
}

void DialogView::PlaceColourSample() {
  // The sample sits at 0.76 of the client width and 0.79 of its height, 0.15 of the
  // height on a side.
  for (const yot::Control& c : model_.Controls()) {
    if (c.kind != ControlKind::ColourSample) continue;
    QWidget* w = widgets_.value(c.id, nullptr);
    if (!w) continue;
    // In a dialog of 400 by 300 the side is 45 and the corner is at 304, 237, so the square ends
    // at 349, 282, inside the dialog.
    const int side = qRound(0.15 * height());
    w->setGeometry(qRound(0.76 * width()), qRound(0.79 * height()), side, side);
    // The sample can overlap widgets placed by the layout and has to stay above them.
    w->raise();
  }
}

// Blocks until the dialog closes. The view is gone on return, but the model belongs to the caller,
// who can read the entered values from it.
bool RunDialog(DialogModel& model, QWidget* parent) {
  DialogView view(model, parent);
  return view.exec() == QDialog::Accepted;
}

}  // namespace yot::qt
