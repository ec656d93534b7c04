#include "app/statusline.h"

#include "pages/look.h"

#include <QEvent>
#include <QLabel>

namespace daylo {

namespace {
constexpr int kPanelWidths[] = {50, 50, 50, 450, 50, 50};
}

StatusLine::StatusLine(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    setSizeGripEnabled(false);
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(this);
        l->setTextFormat(Qt::PlainText);  // the database path is shown as it is
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFont(appFont(16));
        l->setMinimumWidth(kPanelWidths[i] + (i == kDayKindPanel ? 30 : 0));
        if (i == kDatabasePanel) {
            l->setMinimumWidth(0);  // elided to its room rather than widening the window
            l->installEventFilter(this);
        }
        addWidget(l, i == kDatabasePanel ? 1 : 0);
        panels_.append(l);
    }
}

void StatusLine::showDayKind(const QString& text)
{
    panels_[kDayKindPanel]->setText(text);
}

void StatusLine::showDatabase(const QString& path)
{
    databasePath_ = path;
    panels_[kDatabasePanel]->setToolTip(path);
    elideDatabase();
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event)
{
    if (panels_.size() > kDatabasePanel && watched == panels_[kDatabasePanel] && event->type() == QEvent::Resize)
        elideDatabase();
    return QStatusBar::eventFilter(watched, event);
}

void StatusLine::elideDatabase()
{
    QLabel* label = panels_[kDatabasePanel];
    const int room = label->width() > 0 ? label->width() : kPanelWidths[kDatabasePanel];
    label->setText(label->fontMetrics().elidedText(databasePath_, Qt::ElideMiddle, room));
}

}  // namespace daylo
