/*
 * Builds the telescope's tool windows: the coordinate lines, the control pad and the centring
 * display. The displays show the texts handed to them, while the pad's buttons pass a click to the
 * ControlPad and then redraw the controls from its state. The shared base class deletes a window
 * when it closes and reports the close through onClosedByUser unless the program asked for it.
 */
#include "platform/qt/scope/scope_windows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/qt_message_box.h"

namespace yot::qt {

ScopeToolWindow::ScopeToolWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
  // The window is deleted once its close is accepted, so no pointer to it may be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
}

void ScopeToolWindow::CloseByProgram() {
  // Set before close(), which runs closeEvent before it returns.
  byProgram_ = true;
  close();
}

void ScopeToolWindow::closeEvent(QCloseEvent* event) {
  if (!byProgram_ && onClosedByUser) onClosedByUser();
  event->accept();
}

ScopeCoordinatesWindow::ScopeCoordinatesWindow(QWidget* parent) : ScopeToolWindow(parent) {
  setObjectName(QStringLiteral("ScopeCoordinates"));
  setWindowTitle(QStringLiteral("Scope Coordinates"));
  auto* layout = new QVBoxLayout(this);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int i = 0; i < 2; ++i) {
    lines_[i] = new QLabel(this);
    lines_[i]->setObjectName(QStringLiteral("line%1").arg(i + 1));
    lines_[i]->setFont(fixed);
    // Room for 25 characters of the fixed font, so that changing coordinates do not make the
    // window jump in width.
    lines_[i]->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(25, QLatin1Char('0'))));
    layout->addWidget(lines_[i]);
  }
}

void ScopeCoordinatesWindow::SetLines(const QString& first, const QString& second) {
  lines_[0]->setText(first);
  lines_[1]->setText(second);
}

ControlPadWindow::ControlPadWindow(ControlPad& pad, QWidget* parent) : ScopeToolWindow(parent), pad_(pad) {
  // Read once: the kind of pad decides which controls are built, and these stay for the life of
  // the window.
  const bool bgo = pad.Bgo();
  setObjectName(bgo ? QStringLiteral("BGO_CONTROL") : QStringLiteral("LX200_CONTROL"));
  setWindowTitle(QStringLiteral("Telescope Control"));
  auto* layout = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* names[4] = {"north", "south", "east", "west"};
  // A cross with north at the top, east on the left and west on the right: d = 2 is east, at row
  // 1, column 0. The order of the names and places must be that of PadDirection, since d is cast
  // to it.
  const int rows[4] = {0, 2, 1, 1}, columns[4] = {1, 1, 0, 2};
  for (int d = 0; d < 4; ++d) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(names[d]));
    b->setFixedSize(44, 36);
    grid->addWidget(b, rows[d], columns[d]);
    connect(b, &QPushButton::clicked, this, [this, d] {
      pad_.Press(PadDirection(d));
      Refresh();
    });
    directions_[d] = b;
  }
  layout->addLayout(grid);

  auto* choices = new QVBoxLayout;
  auto* rateBox = new QGroupBox(QStringLiteral("Rate"), this);
  auto* rateLayout = new QVBoxLayout(rateBox);
  auto* rateGroup = new QButtonGroup(this);
  // A name's place in the list is its rate number, both for SetRate and in Refresh: 5x is 1, Guide
  // is 3. The object names below must keep the same order.
  const QStringList rateNames = bgo ? QStringList{QStringLiteral("30x"), QStringLiteral("5x")}
                                    : QStringList{QStringLiteral("Slew"), QStringLiteral("Find"),
                                                  QStringLiteral("Center"), QStringLiteral("Guide")};
  const QStringList rateIds = bgo ? QStringList{QStringLiteral("rate30x"), QStringLiteral("rate5x")}
                                  : QStringList{QStringLiteral("rateSlew"), QStringLiteral("rateFind"),
                                                QStringLiteral("rateCenter"), QStringLiteral("rateGuide")};
  for (int i = 0; i < rateNames.size(); ++i) {
    auto* r = new QRadioButton(rateNames[i], rateBox);
    r->setObjectName(rateIds[i]);
    rateGroup->addButton(r, i);
    rateLayout->addWidget(r);
    rates_.push_back(r);
    // The clicked signal comes from the user only; setChecked in Refresh does not emit it, so
    // redrawing never sends a command back to the pad.
    connect(r, &QRadioButton::clicked, this, [this, i] {
      pad_.SetRate(i);
      Refresh();
    });
  }
  choices->addWidget(rateBox);
  if (bgo) {
    focusCheck_ = new QCheckBox(QStringLiteral("Focus"), this);
    focusCheck_->setObjectName(QStringLiteral("focus"));
    connect(focusCheck_, &QCheckBox::clicked, this, [this](bool on) {
      pad_.SetFocus(on ? 1 : 0);
      Refresh();
    });
    choices->addWidget(focusCheck_);
  } else {
    auto* focusBox = new QGroupBox(QStringLiteral("Focus"), this);
    auto* focusLayout = new QVBoxLayout(focusBox);
    const char* focusIds[2] = {"focusSlow", "focusFast"};
    const char* focusNames[2] = {"Focus S", "Focus F"};
    for (int i = 0; i < 2; ++i) {
      auto* r = new QRadioButton(QString::fromLatin1(focusNames[i]), focusBox);
      r->setObjectName(QString::fromLatin1(focusIds[i]));
      // Radio buttons in one box exclude each other by default, and then the checked one could not
      // be switched off by Refresh. Here both must be able to be off, when the pad's focus is 0.
      r->setAutoExclusive(false);
      focusLayout->addWidget(r);
      focus_.push_back(r);
      connect(r, &QRadioButton::clicked, this, [this, i] {
        pad_.SetFocus(i == 0 ? FocusSlow : FocusFast);
        Refresh();
      });
    }
    choices->addWidget(focusBox);
  }
  pulse_ = new QCheckBox(QStringLiteral("Pulse"), this);
  pulse_->setObjectName(QStringLiteral("pulse"));
  connect(pulse_, &QCheckBox::clicked, this, [this](bool on) {
    pad_.SetPulse(on);
    Refresh();
  });
  choices->addWidget(pulse_);
  layout->addLayout(choices);
  // Comes last because it touches every control, the pulse box included, and gives the direction
  // buttons their first captions.
  Refresh();
}

void ControlPadWindow::Refresh() {
  for (int d = 0; d < 4; ++d) directions_[d]->setText(QString::fromStdString(pad_.Caption(PadDirection(d))));
  // The group refuses to uncheck its checked button; checking the new one does that. Going from
  // rate 0 to 2, the call for 0 changes nothing and the call for 2 clears it.
  for (int i = 0; i < int(rates_.size()); ++i) rates_[i]->setChecked(pad_.Rate() == i);
  if (focusCheck_) focusCheck_->setChecked(pad_.Focus() != 0);
  // Focus 1 checks the first button, 2 the second and 0 neither. The list is empty on the BGO pad,
  // which has the single check box instead.
  for (int i = 0; i < int(focus_.size()); ++i) focus_[i]->setChecked(pad_.Focus() == i + 1);
  pulse_->setChecked(pad_.Pulse());
}

CentreScopeWindow::CentreScopeWindow(bool bgo, QWidget* parent) : ScopeToolWindow(parent) {
  setObjectName(bgo ? QStringLiteral("BGOCENTERSCOPE") : QStringLiteral("CENTER_SCOPE"));
  setWindowTitle(QStringLiteral("Center Scope"));
  auto* layout = new QGridLayout(this);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (int i = 0; i < 2; ++i) {
    axes_[i] = new QLabel(this);
    axes_[i]->setObjectName(QStringLiteral("axis%1").arg(i + 1));
    axes_[i]->setFont(fixed);
    axes_[i]->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(18, QLatin1Char('0'))));
    layout->addWidget(axes_[i], i, 0);
    if (bgo) {
      // Dashes stand here until the first Show brings values.
      minutes_[i] = new QLabel(QStringLiteral("-----"), this);
      minutes_[i]->setObjectName(QStringLiteral("minutes%1").arg(i + 1));
      minutes_[i]->setFont(fixed);
      layout->addWidget(minutes_[i], i, 1);
    }
  }
  auto* star = new QPushButton(QStringLiteral("*"), this);
  star->setObjectName(QStringLiteral("star"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  layout->addWidget(star, 2, 0);
  layout->addWidget(ok, 2, 1);
  // The callback is looked up at the click, so it may be set after the window is built, or not at
  // all.
  connect(star, &QPushButton::clicked, this, [this] {
    if (onStar) onStar();
  });
  // Counts as a close by the user, since byProgram_ is not set on this way, and so onClosedByUser
  // is called.
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

void CentreScopeWindow::Show(const CentreDisplay& d) {
  const std::string* texts[2] = {&d.axis1, &d.axis2};
  for (int i = 0; i < 2; ++i) {
    // The axis texts are converted by FromAnsi, but the minutes below by fromStdString, which
    // reads UTF-8; the two differ for bytes beyond ASCII.
    axes_[i]->setText(FromAnsi(*texts[i]));
    // An axis on target is marked, so that the user sees which one has arrived.
    QFont f = axes_[i]->font();
    f.setBold(d.onTarget[i]);
    axes_[i]->setFont(f);
  }
  // Both minutes labels are made together or not at all, so testing the first is enough.
  if (minutes_[0]) {
    minutes_[0]->setText(QString::fromStdString(d.minutes1));
    minutes_[1]->setText(QString::fromStdString(d.minutes2));
  }
}

QString CentreScopeWindow::Text(const char* name) const {
  // Finds a label by its object name, such as "axis1" or "minutes2". An unknown name, a button's
  // name, or a minutes label on a window built without them gives an empty text.
  const auto* label = findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QString();
}

}  // namespace yot::qt
