/*
 * Fills the entry form from earlier work. The constructor builds the recent-work panel and the
 * phrase panel over the page; showRecent and showPhrases fill them with captions, and a tap comes
 * back as an index. A tap on the recent panel asks the session for that proposal and fills the
 * form. A tap on the phrase panel adds the entry of phraseTexts_ at that index to the notes, so
 * phraseTexts_ must stay in step with the captions last shown. Scans go to fillScannedJob. The
 * recent and scan paths run under runShowingErrors, which is given the page.
 */
#include "entrypages/earlierwork.h"

#include "core/messages.h"
#include "pages/scaninput.h"

namespace daylo {

namespace {

// "仕事番号 ／ 作業種別 ／ 作業内容", one line of the recent work panel.
QString choiceCaption(const WorkChoice& c)
{
    return QStringList{c.job, c.workKind, c.workContent}.join(QStringLiteral(" ／ "));
}
}  // namespace

// The job number always comes from the choice. The customer, title and order id are filled only
// when the proposal carries job details and are empty otherwise. Kind and content are always
// replaced; notes and times are left as they are.
void fillForm(EntryForm& form, const WorkProposal& proposal)
{
    JobLine line;
    line.number = proposal.choice.job;
    if (const std::optional<JobDetails>& job = proposal.job) {
        line.customer = job->customer;
        line.title = job->title;
        line.orderId = job->customerId;
    }
    form.setJob(line);
    form.setWorkKind(proposal.choice.workKind);
    form.setWorkContent(proposal.choice.workContent);
}

EarlierWork::EarlierWork(EntrySession& session, EntryForm& form, QWidget* page)
    : QObject(page), session_(session), form_(form), page_(page)
{
    recentPanel_ = new RecentWorkPanel(page, QStringLiteral("recent"), [] { return tr("最近の作業"); });
    phrasePanel_ = new RecentWorkPanel(page, QStringLiteral("phrase"), [] { return tr("定型文・最近のメモ"); });
    // For an index past the list, value(i) gives an empty string, which addToNotes ignores.
    connect(phrasePanel_, &RecentWorkPanel::chosen, this, [this](int i) { form_.addToNotes(phraseTexts_.value(i)); });
    connect(recentPanel_, &RecentWorkPanel::chosen, this, [this](int i) {
        runShowingErrors(page_, [this, i] {
            if (const auto proposal = session_.recentProposal(i))
                fillForm(form_, *proposal);
        });
    });
    connect(new ScanInput(page), &ScanInput::scanned, this,
            [this](const QString& number) { runShowingErrors(page_, [this, number] { fillScannedJob(number); }); });
}

void EarlierWork::repeatLast()
{
    // With nobody logged in it returns quietly, without a message.
    if (!session_.loggedIn())
        return;
    const std::optional<WorkProposal> last = session_.repeatLastWork();
    if (!last) {
        infoMessage(page_, confirmHeading(), tr("以前の日報がありません。"));
        return;
    }
    fillForm(form_, *last);
    // The start is chosen only when the last work carried one.
    if (last->start)
        form_.times().selectStart(last->start->first, last->start->second);
}

void EarlierWork::showRecent()
{
    if (!session_.loggedIn())
        return;
    const QList<WorkChoice>& recent = session_.loadRecentWork();
    if (recent.isEmpty()) {
        infoMessage(page_, confirmHeading(), tr("以前の日報がありません。"));
        return;
    }
    QStringList captions;
    // One caption per choice, in order, so the index the panel sends back is the same position
    // passed to recentProposal.
    for (const WorkChoice& c : recent)
        captions << choiceCaption(c);
    recentPanel_->showChoices(captions);
}

void EarlierWork::showPhrases()
{
    // The office's phrases first, then the worker's own last notes.
    phraseTexts_ = session_.phrases();
    // The office's phrases are offered even with nobody logged in. A recent note is skipped when
    // the list already holds exactly the same text.
    if (session_.loggedIn()) {
        for (const QString& note : session_.recentNotes(session_.worker().id)) {
            if (!phraseTexts_.contains(note))
                phraseTexts_ << note;
        }
    }
    if (phraseTexts_.isEmpty()) {
        infoMessage(page_, confirmHeading(), tr("定型文がありません。環境設定で登録できます。"));
        return;
    }
    QStringList captions;
    for (const QString& text : phraseTexts_)
        captions << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    phrasePanel_->showChoices(captions);
}

void EarlierWork::fillScannedJob(const QString& number)
{
    // Unlike fillForm, this leaves kind and content untouched. An unknown number only shows a
    // message, and the form stays as it was.
    const std::optional<JobDetails> details = session_.jobDetails(number);
    if (!details) {
        infoMessage(page_, confirmHeading(), tr("仕事番号 %1 が見つかりません。").arg(number));
        return;
    }
    JobLine line;
    line.number = number;
    line.customer = details->customer;
    line.title = details->title;
    line.orderId = details->customerId;
    form_.setJob(line);
}

void EarlierWork::hidePanels(bool all)
{
    recentPanel_->hide();
    if (all)
        phrasePanel_->hide();
}

}  // namespace daylo
