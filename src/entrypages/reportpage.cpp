#include "entrypages/reportpage.h"

#include "core/messages.h"
#include "entrypages/earlierwork.h"

namespace daylo {

namespace {
using touch::px;
}  // namespace

ReportPage::ReportPage(EntrySession& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("reportPage"));
    form_ = new EntryForm(this);
    dayPanel_ = new DayListPanel(session_, this);
    shareBar_ = new ShareBar(this);
    earlierWork_ = new EarlierWork(session_, *form_, this);
    connectParts();
    connectSession();
    // Texts in the worker's language change widths: the date, then the layout again.
    whenLanguageChanges(this, [this] { showLanguage(); });
}

void ReportPage::connectParts()
{
    connect(form_, &EntryForm::asked, this, [this](EntryForm::Action action) { act(action); });
    connect(form_, &EntryForm::edited, this, &ReportPage::fieldsEdited);
    connect(&form_->times(), &EntryTimes::durationChanged, this, [this] { guarded([this] { updatePayPreview(); }); });
    connect(&form_->times(), &EntryTimes::changed, this, [this] {
        if (form_->times().showKeyedDuration())
            arrange();
    });
    connect(dayPanel_, &DayListPanel::deleteAsked, this, [this](int line) { guarded([this, line] { deleteLine(line); }); });
    connect(dayPanel_, &DayListPanel::editAsked, this, [this](int line) { guarded([this, line] { editLine(line); }); });
    connect(dayPanel_, &DayListPanel::editCancelled, this, &ReportPage::cancelEdit);
    connect(dayPanel_, &DayListPanel::undoAsked, this, [this] {
        guarded([this] {
            if (!session_.undoDeletion())
                infoMessage(this, confirmHeading(), tr("この日報は他の端末で変更されています。一覧を更新します。"));
        });
    });
}

void ReportPage::connectSession()
{
    connect(&session_, &EntrySession::workerChanged, this, [this] {
        cancelEdit();
        earlierWork_->hidePanels(false);
        dayPanel_->hideNotice();
        form_->showWorker(session_.worker());
        arrange();
    });
    connect(&session_, &EntrySession::reportDateChanged, this, [this] {
        cancelEdit();  // a correction is of a line of the day it was loaded on
        showReportDate();
    });
    connect(&session_, &EntrySession::rateChanged, this, [this] { guarded([this] { updatePayPreview(); }); });
}

void ReportPage::showLanguage()
{
    form_->showCaptions();
    dayPanel_->showCaptions(form_->shownCaptions());
    form_->times().showKeyedDuration();
    if (session_.reportDate().isValid())
        showReportDate();
    // The lines' times are written in the worker's language too.
    dayPanel_->showDay();
    arrange();
}

void ReportPage::act(EntryForm::Action action)
{
    switch (action) {
    case EntryForm::Action::Register:
        guarded([this] { registerEntry(); });
        break;
    case EntryForm::Action::RepeatLast:
        guarded([this] { earlierWork_->repeatLast(); });
        break;
    case EntryForm::Action::RecentWork:
        guarded([this] { earlierWork_->showRecent(); });
        break;
    case EntryForm::Action::Phrases:
        guarded([this] { earlierWork_->showPhrases(); });
        break;
    case EntryForm::Action::Hours:
        if (requireLogin())
            emit hoursRequested();
        break;
    case EntryForm::Action::TimeKeys:
        if (requireLogin())
            emit timeKeysRequested();
        break;
    }
}

void ReportPage::guarded(const std::function<void()>& action)
{
    runShowingErrors(this, action);
}

bool ReportPage::requireLogin()
{
    if (session_.loggedIn())
        return true;
    infoMessage(this, confirmHeading(), tr("ログインしてください。"));
    emit loginRequired();
    return false;
}

void ReportPage::arrange()
{
    const bool landscape = width() >= height();
    // The entry form at the left (landscape) or the top (portrait); the day list takes the
    // rest, and the day at a glance sits under it.
    QRect listArea;
    if (landscape) {
        // A page too low for the whole form (a pay line on two lines in another language)
        // takes a wider form first, then a compact one.
        const int base = qBound(px(100), width() / 2, px(125));
        const int widest = qMax(base, qMin(width() * 3 / 5, px(150)));
        int entryWidth = base;
        bool fits = form_->layoutFor(entryWidth) <= height();
        while (!fits && entryWidth < widest) {
            entryWidth = qMin(widest, entryWidth + px(5));
            fits = form_->layoutFor(entryWidth) <= height();
        }
        if (!fits) {
            entryWidth = base;
            if (form_->layoutFor(entryWidth, EntryForm::Fit::Compact) > height())
                form_->layoutFor(entryWidth, EntryForm::Fit::OneLinePay);
        }
        form_->setGeometry(0, 0, entryWidth, height());
        listArea = QRect(entryWidth, 0, qMax(0, width() - entryWidth), height());
    } else {
        const int entryHeight = form_->layoutFor(width());
        form_->setGeometry(0, 0, width(), entryHeight);
        listArea = QRect(0, entryHeight, width(), qMax(0, height() - entryHeight));
    }
    // The tablet's own state above the list, taking room from it: it stays while it holds.
    if (!shareBar_->isHidden()) {
        const int barHeight = shareBar_->placeFor(listArea.width());
        shareBar_->setGeometry(listArea.left(), listArea.top(), listArea.width(), barHeight);
        listArea.setTop(listArea.top() + barHeight);
    }
    dayPanel_->setGeometry(listArea);
    // Also without a new size: the list's lines may have moved under their buttons.
    dayPanel_->arrange();
}

void ReportPage::showShareState(const ShareState& state)
{
    if (shareBar_->showState(state))
        arrange();
}

void ReportPage::setCaptions(const QString& job, const QString& kind, const QString& content)
{
    form_->setCaptions(job, kind, content);
    dayPanel_->showCaptions(form_->shownCaptions());
    arrange();  // the title column follows the longest caption
}

void ReportPage::showEntryMode(bool durationEntry)
{
    form_->times().showMode(durationEntry);
    dayPanel_->showEntryMode(durationEntry);
    arrange();
}

void ReportPage::setStartEnd(int startHour, int startMinute, int endHour, int endMinute)
{
    form_->times().setStartEnd(startHour, startMinute, endHour, endMinute);
}

void ReportPage::resetEntryFields()
{
    cancelEdit();
    form_->clearEntryFields();
    emit entryFieldsReset();
}

void ReportPage::clearForNextWorker()
{
    resetEntryFields();
    form_->setNotes(QString());
    earlierWork_->hidePanels(true);
    dayPanel_->hideNotice();
    arrange();
}

void ReportPage::resizeEvent(QResizeEvent*)
{
    arrange();
}

}  // namespace daylo
