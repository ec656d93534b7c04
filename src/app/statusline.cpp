/*
 * Builds six status panels from left to right. The database panel is an eliding label added with
 * stretch 1, so it takes the spare width and cuts its text instead of widening the window. Every
 * other panel keeps a fixed minimum width. Only the day kind and database panels are kept for
 * later text.
 */
#include "app/statusline.h"

#include "controls/elidedlabel.h"
#include "pages/look.h"

namespace daylo {

namespace {
constexpr int kPanelWidths[] = {50, 50, 50, 450, 50, 50};
constexpr int kDayKindPanel = 2;
constexpr int kDatabasePanel = 3;
}  // namespace

StatusLine::StatusLine(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    setSizeGripEnabled(false);
    for (int i = 0; i < 6; ++i) {
        QLabel* l = nullptr;
        if (i == kDatabasePanel) {
            database_ = new ElidedLabel(this);  // cut to its room rather than widening the window
            l = database_;
        } else {
            l = new QLabel(this);
            l->setTextFormat(Qt::PlainText);
            // The day kind panel gets 30 extra, so its minimum is 50 + 30 = 80.
            l->setMinimumWidth(kPanelWidths[i] + (i == kDayKindPanel ? 30 : 0));
        }
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFont(appFont(16));
        addWidget(l, i == kDatabasePanel ? 1 : 0);
        if (i == kDayKindPanel)
            dayKind_ = l;
    }
}

void StatusLine::showDayKind(const QString& text)
{
    dayKind_->setText(text);
}

void StatusLine::showDatabase(const QString& path)
{
    database_->setFullText(path);
}

}  // namespace daylo
