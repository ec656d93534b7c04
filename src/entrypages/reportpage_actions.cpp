// The report page's actions: registering with its questions, deleting a line and undoing
// it, repeating earlier work, and showing what the entry session holds.

#include "entrypages/reportpage.h"

#include "core/messages.h"
#include "entry/keypad.h"
#include "entry/reportdate.h"
#include "pages/scaninput.h"

namespace daylo {

namespace {

// "仕事番号 ／ 作業種別 ／ 作業内容", one line of the recent work panel.
QString choiceCaption(const WorkChoice& c)
{
    return QStringList{c.job, c.workKind, c.workContent}.join(QStringLiteral(" ／ "));
}

bool askYesNo(QWidget* owner, const QString& question)
{
    return taskMessage(owner, applicationTitle(), confirmHeading(), question, mbYes + mbNo,
                       miQuestion) == mrYes;
}
}  // namespace

void ReportPage::connectActions()
{
    const auto onClick = [this](GradientButton* b, void (ReportPage::*action)()) {
        connect(b, &GradientButton::clicked, this, [this, action] { guarded([this, action] { (this->*action)(); }); });
    };
    onClick(registerButton_, &ReportPage::registerEntry);
    onClick(repeatButton_, &ReportPage::repeatLastWork);
    onClick(recentButton_, &ReportPage::showRecentWork);
    onClick(phraseButton_, &ReportPage::showPhrases);
    connect(phrasePanel_, &RecentWorkPanel::chosen, this, [this](int i) { addToNotes(phraseTexts_.value(i)); });
    connect(hoursButton_, &GradientButton::clicked, this, [this] {
        if (requireLogin())
            emit hoursRequested();
    });
    connect(new ScanInput(this), &ScanInput::scanned, this,
            [this](const QString& number) { guarded([this, number] { fillScannedJob(number); }); });
    connect(undoButton_, &GradientButton::clicked, this, [this] {
        guarded([this] {
            if (!session_.undoDeletion())
                infoMessage(this, confirmHeading(), tr("この日報は他の端末で変更されています。一覧を更新します。"));
        });
    });
    connect(dayList_, &TextGrid::rowDoubleClicked, this, [this] { guarded([this] { deleteSelectedLine(); }); });
    connect(lineActions_, &DayLineActions::deleteClicked, this, [this](int line) {
        dayList_->setCurrentRow(line);
        guarded([this] { deleteSelectedLine(); });
    });
    connect(lineActions_, &DayLineActions::editClicked, this, [this](int line) { guarded([this, line] { editLine(line); }); });
    connect(cancelEditButton_, &GradientButton::clicked, this, &ReportPage::cancelEdit);
    undoTick_.setInterval(250);
    connect(&undoTick_, &QTimer::timeout, this, &ReportPage::showUndoCountdown);
    connect(recentPanel_, &RecentWorkPanel::chosen, this, [this](int i) {
        guarded([this, i] {
            if (const auto proposal = session_.recentProposal(i))
                applyProposal(*proposal);
        });
    });
    for (TimeSelector* s : {durationHours_, durationMinutes_})
        connect(s, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { updatePayPreview(); }); });
    for (QLineEdit* e : {jobEdit_, kindEdit_, contentEdit_})
        connect(e, &QLineEdit::textChanged, this, &ReportPage::fieldsEdited);
    for (TimeSelector* s : {durationHours_, durationMinutes_, startHour_, startMinute_, endHour_, endMinute_})
        connect(s, &QComboBox::currentIndexChanged, this, &ReportPage::fieldsEdited);
    connect(notesEdit_, &QPlainTextEdit::textChanged, this, &ReportPage::fieldsEdited);
    for (TimeSelector* s : {startHour_, startMinute_, endHour_, endMinute_})
        connect(s, &QComboBox::currentIndexChanged, this, &ReportPage::showKeyedDuration);
    connect(timeKeysButton_, &GradientButton::clicked, this, [this] {
        if (requireLogin())
            emit timeKeysRequested();
    });

    connect(&session_, &EntrySession::workerChanged, this, [this] {
        cancelEdit();
        recentPanel_->hide();
        storedBar_->hide();
        arrange();
        for (GradientButton* b : {repeatButton_, recentButton_, hoursButton_})
            b->setEnabled(session_.loggedIn());
    });
    connect(&session_, &EntrySession::reportDateChanged, this, [this] {
        cancelEdit();  // a correction is of a line of the day it was loaded on
        showReportDate();
    });
    connect(&session_, &EntrySession::rateChanged, this, [this] { guarded([this] { updatePayPreview(); }); });
    connect(&session_, &EntrySession::dayChanged, this, &ReportPage::showDay);
    connect(&session_, &EntrySession::undoOfferChanged, this, [this](bool offered) {
        undoBar_->setVisible(offered);
        if (offered)
            storedBar_->hide();  // the last thing done is what the bars speak of
        if (offered)
            undoTick_.start();
        else
            undoTick_.stop();
        showUndoCountdown();
        arrange();
    });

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

EntryInput ReportPage::entryInput() const
{
    EntryInput in;
    in.durationMode = session_.durationEntry();
    in.startHour = startHour_->choice();
    in.startMinute = startMinute_->choice();
    in.endHour = endHour_->choice();
    in.endMinute = endMinute_->choice();
    in.durationHours = durationHours_->choice();
    in.durationMinutes = durationMinutes_->choice();
    in.job = jobEdit_->text();
    in.workKind = kindEdit_->text();
    in.workContent = contentEdit_->text();
    in.jobTitle = jobTitle_->text();
    in.kindTitle = kindTitle_->text();
    in.contentTitle = contentTitle_->text();
    return in;
}

void ReportPage::registerEntry()
{
    // Rows without a user belong to no one: ask for a login first.
    if (!requireLogin())
        return;
    const QString notes = notesEdit_->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    if (editing_) {
        registerCorrection(entryInput(), notes);
        return;
    }
    const auto prepared = session_.prepareEntry(entryInput(), notes);
    if (const auto* problem = std::get_if<InputProblem>(&prepared)) {
        tellProblem(*problem);
        return;
    }
    const PreparedEntry& entry = std::get<PreparedEntry>(prepared);
    if (!entry.pseudoStartHour.isEmpty()) {
        // A duration entry's pseudo start shows in the selectors, as it is stored.
        for (TimeSelector* hour : {startHour_, endHour_})
            hour->selectText(entry.pseudoStartHour);
        for (TimeSelector* minute : {startMinute_, endMinute_})
            minute->selectText(QStringLiteral("00"));
    }
    if (!confirmStoredTimes(entry))
        return;
    const qint64 id = session_.storeEntry(entry);
    resetEntryFields();
    showStored(id);
    emit entryStored();
}

void ReportPage::tellProblem(const InputProblem& problem)
{
    if (problem.beep)
        currentDialogs().beep();
    infoMessage(this, confirmHeading(), problem.message);
    // The keys ask for the start and the end the entry still needs.
    if (problem.missingTime && !session_.durationEntry())
        emit timeKeysRequested();
}

void ReportPage::registerCorrection(const EntryInput& input, const QString& notes)
{
    const auto prepared = session_.prepareReplacement(input, notes, *editing_);
    if (const auto* problem = std::get_if<InputProblem>(&prepared)) {
        tellProblem(*problem);
        return;
    }
    const PreparedEntry& entry = std::get<PreparedEntry>(prepared);
    if (!confirmStoredTimes(entry))
        return;
    const ShownRow old = editing_->row;
    if (!session_.replaceRow(old, entry)) {
        cancelEdit();
        infoMessage(this, confirmHeading(), tr("この日報は他の端末で変更されています。一覧を更新します。"));
        return;
    }
    resetEntryFields();
    emit entryStored();
}

void ReportPage::editLine(int line)
{
    if (!requireLogin())
        return;
    std::optional<LineEdit> edit = session_.lineForEdit(line);
    if (!edit)
        return;
    resetEntryFields();
    applyProposal(edit->work);
    notesEdit_->setPlainText(QString(edit->contents.notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const auto part = [](const QString& time, int i) { return time.section(u':', i, i); };
    if (session_.durationEntry()) {
        const QString atime = edit->contents.atime;
        setDuration(part(atime, 0).toInt(), part(atime, 1).toInt());
    } else {
        setStartEnd(part(edit->contents.start, 0).toInt(), part(edit->contents.start, 1).toInt(),
                    part(edit->contents.end, 0).toInt(), part(edit->contents.end, 1).toInt());
    }
    editing_ = std::move(edit);
    QStringList shown;
    for (int c = 1; c < 3; ++c) {
        if (!dayList_->cell(c, line).isEmpty())
            shown << dayList_->cell(c, line);
    }
    editingShown_ = shown.join(partSeparator());
    editBar_->show();
    dayList_->setCurrentRow(line);
    arrange();
}

void ReportPage::cancelEdit()
{
    if (!editing_ && editBar_->isHidden())
        return;
    editing_.reset();
    editingShown_.clear();
    editBar_->hide();
    arrange();
}

void ReportPage::showUndoCountdown()
{
    const QString done = session_.undoIsCorrection() ? tr("修正しました") : tr("削除しました");
    const QString text = done + QStringLiteral("　") + tr("あと%1秒").arg(session_.undoSecondsLeft());
    undoLabel_->setText(text);
    undoLabel_->setAccessibleName(text);
}

void ReportPage::showStored(qint64 id)
{
    // The line as the list shows it: its time and job.
    const int line = session_.dayLineOf(id);
    QString text = tr("登録しました");
    if (const QString day = otherDayText(); !day.isEmpty())
        text = tr("%1の日報を登録しました").arg(day);
    if (line > 0) {
        const QString time = dayList_->cell(1, line), job = dayList_->cell(2, line);
        for (const QString& part : {time, job}) {
            if (!part.isEmpty())
                text += partSeparator() + part;
        }
        dayList_->setCurrentRow(line);
        dayList_->scrollTo(dayList_->model()->index(line - 1, 1));
    }
    storedLabel_->setText(QFontMetrics(storedLabel_->font()).elidedText(text, Qt::ElideRight, storedLabel_->width()));
    storedLabel_->setAccessibleName(text);
    storedBar_->show();
    arrange();
    storedTimer_.start(kStoredSeconds * 1000);
}

bool ReportPage::confirmStoredTimes(const PreparedEntry& entry)
{
    if (entry.sameStart)
        return askYesNo(this, tr("更新先の同日時＆時刻に既に業務が存在します。"));
    // One question per entry: the same start has been asked about already.
    if (entry.overlap)
        return askYesNo(this, tr("ほかの日報と時間が重なっています。登録しますか？"));
    return true;
}

void ReportPage::deleteSelectedLine()
{
    if (!requireLogin())
        return;
    const int line = dayList_->currentRow();
    // The row asked about, kept: the list may be read again while the question is up (the
    // share returning), and the answer is about this row, not about whatever line is there then.
    const std::optional<ShownRow> row = session_.rowOfLine(line);
    // The whole line, so the worker sees which entry goes: time, job, kind and content.
    QStringList shown;
    if (const QString day = otherDayText(); !day.isEmpty())
        shown << day;
    for (int c = 1; c < dayList_->columnCount(); ++c) {
        if (!dayList_->cell(c, line).isEmpty())
            shown << dayList_->cell(c, line);
    }
    if (taskMessage(this, applicationTitle(), confirmHeading(),
                    tr("削除していいですか？\r\n") + shown.join(partSeparator()), mbOK + mbCancel,
                    miQuestion) != mrOK) {
        return;
    }
    if (session_.deleteRow(row) == EntrySession::Deletion::Changed) {
        infoMessage(this, confirmHeading(),
                    tr("この日報は他の端末で変更されています。一覧を更新します。"));
    }
}

void ReportPage::repeatLastWork()
{
    if (!session_.loggedIn())
        return;
    const std::optional<WorkProposal> last = session_.repeatLastWork();
    if (!last) {
        infoMessage(this, confirmHeading(), tr("以前の日報がありません。"));
        return;
    }
    applyProposal(*last);
    if (last->start) {
        startHour_->selectText(last->start->first);
        startMinute_->selectText(last->start->second);
    }
}

void ReportPage::showRecentWork()
{
    if (!session_.loggedIn())
        return;
    const QList<WorkChoice>& recent = session_.loadRecentWork();
    if (recent.isEmpty()) {
        infoMessage(this, confirmHeading(), tr("以前の日報がありません。"));
        return;
    }
    QStringList captions;
    for (const WorkChoice& c : recent)
        captions << choiceCaption(c);
    recentPanel_->showChoices(captions);
}

void ReportPage::showPhrases()
{
    // The office's phrases first, then the worker's own last notes.
    phraseTexts_ = session_.source().phrases();
    if (session_.loggedIn()) {
        for (const QString& note : session_.source().recentNotes(session_.worker().id)) {
            if (!phraseTexts_.contains(note))
                phraseTexts_ << note;
        }
    }
    if (phraseTexts_.isEmpty()) {
        infoMessage(this, confirmHeading(), tr("定型文がありません。環境設定で登録できます。"));
        return;
    }
    QStringList captions;
    for (const QString& text : phraseTexts_)
        captions << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    phrasePanel_->showChoices(captions);
}

void ReportPage::addToNotes(const QString& text)
{
    if (text.isEmpty())
        return;
    // As written: a stored note's line breaks are the editor's.
    const QString shown = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString notes = notesEdit_->toPlainText();
    if (!notes.isEmpty() && !notes.endsWith(u'\n'))
        notes += u'\n';
    notesEdit_->setPlainText(notes + shown);
    notesEdit_->moveCursor(QTextCursor::End);
}

void ReportPage::applyProposal(const WorkProposal& proposal)
{
    const std::optional<JobDetails>& job = proposal.job;
    JobLine line;
    line.number = proposal.choice.job;
    if (job) {
        line.customer = job->customer;
        line.title = job->title;
        line.orderId = job->customerId;
    }
    setJob(line);
    kindEdit_->setText(proposal.choice.workKind);
    contentEdit_->setText(proposal.choice.workContent);
}

void ReportPage::fillScannedJob(const QString& number)
{
    const std::optional<JobDetails> details = session_.source().jobDetails(number);
    if (!details) {
        infoMessage(this, confirmHeading(), tr("仕事番号 %1 が見つかりません。").arg(number));
        return;
    }
    JobLine line;
    line.number = number;
    line.customer = details->customer;
    line.title = details->title;
    line.orderId = details->customerId;
    setJob(line);
}

void ReportPage::setJob(const JobLine& job)
{
    jobEdit_->setText(job.number);
    jobCustomer_->setText(job.customer);
    jobName_->setText(job.title);
    customerId_ = job.orderId;
}

void ReportPage::setWorkKind(const QString& kind)
{
    kindEdit_->setText(kind);
}

void ReportPage::setWorkContent(const QString& content)
{
    contentEdit_->setText(content);
}

void ReportPage::setDuration(int hours, int minutes)
{
    durationHours_->selectText(QString::number(hours));
    durationMinutes_->selectText(minuteChoiceText(minutes));
}

void ReportPage::setStartEnd(int startHour, int startMinute, int endHour, int endMinute)
{
    const auto choose = [](TimeSelector* s, int value, const QString& text) {
        if (value < 0)
            s->clearSelection();
        else
            s->selectText(text);
    };
    choose(startHour_, startHour, QString::number(startHour));
    choose(startMinute_, startMinute, minuteChoiceText(startMinute));
    choose(endHour_, endHour, QString::number(endHour));
    choose(endMinute_, endMinute, minuteChoiceText(endMinute));
}

std::pair<KeyedTime, KeyedTime> ReportPage::startEnd() const
{
    const auto value = [](const TimeSelector* s) { return s->currentIndex() < 0 ? -1 : s->choice().toInt(); };
    return {{value(startHour_), value(startMinute_)}, {value(endHour_), value(endMinute_)}};
}

void ReportPage::resetEntryFields()
{
    cancelEdit();
    jobEdit_->clear();
    kindEdit_->clear();
    contentEdit_->clear();
    jobCustomer_->clear();
    jobName_->clear();
    for (TimeSelector* s : {durationHours_, durationMinutes_, startHour_, startMinute_, endHour_, endMinute_})
        s->clearSelection();
    emit entryFieldsReset();
}

void ReportPage::clearForNextWorker()
{
    resetEntryFields();
    notesEdit_->clear();
    recentPanel_->hide();
    phrasePanel_->hide();
    storedBar_->hide();
    arrange();
}

void ReportPage::showReportDate()
{
    const QDate date = session_.reportDate();
    // The era's year in Japanese; the Gregorian year in every other language.
    const bool era = Language::instance().isSource();
    const EraDate japanese = japaneseEra(date);
    eraLabel_->setVisible(era);
    eraLabel_->setText(era ? japanese.era : QString());
    yearBox_->setFixedWidth(QFontMetrics(yearBox_->font()).horizontalAdvance(era ? QStringLiteral("88") : QStringLiteral("8888")) +
                            touch::px(4));
    yearBox_->setText(era ? japanese.year : date.toString(QStringLiteral("yyyy")));
    monthBox_->setText(date.toString(QStringLiteral("MM")));
    dayBox_->setText(date.toString(QStringLiteral("dd")));
    weekdayLabel_->setText(weekdayCharacter(date));
    for (DateBox* box : {yearBox_, monthBox_, dayBox_})
        box->setDigitColour(dayKindColour(session_.dayKind()));
    const QString other = otherDayText();
    datePanel_->setVisible(!other.isEmpty());
    otherDayLine_->setVisible(!other.isEmpty());
    otherDayLine_->setText(other.isEmpty() ? QString() : tr("%1の日報を入力中").arg(other));
    guarded([this] { updatePayPreview(); });
    arrange();
}

QString ReportPage::otherDayText() const
{
    return session_.reportDateIsToday() ? QString() : session_.shortReportDate();
}

void ReportPage::showDay()
{
    dayList_->clearDataRows();
    if (!session_.dayLines().isEmpty())
        dayList_->setDataRows(session_.dayLines());
    lineActions_->setLineCount(int(session_.dayLines().size()));
    setSummaryStripShown(!session_.durationEntry());
    daySummary_->setSummary(session_.daySummary(), !session_.durationEntry());
}

void ReportPage::showKeyedDuration()
{
    const auto [start, end] = startEnd();
    const QString text = keyedDurationText(start.hour, start.minute, end.hour, end.minute);
    if (text == keyedDuration_->text())
        return;
    keyedDuration_->setText(text);
    keyedDuration_->setVisible(!text.isEmpty() && !session_.durationEntry());
    arrange();
}

void ReportPage::updatePayPreview()
{
    const QString text =
        session_.payLineShown() ? session_.payPreview(durationHours_->choice(), durationMinutes_->choice()) : QString();
    if (payPreview_->isHidden() == session_.payLineShown()) {
        payPreview_->setVisible(session_.payLineShown());
        payPreview_->setText(text);
        arrange();
        return;
    }
    if (text == payPreview_->text())
        return;
    payPreview_->setText(text);
    arrange();  // a longer line may take a second one
}

}  // namespace daylo
