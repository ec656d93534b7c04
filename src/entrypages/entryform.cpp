/*
 * Builds the widgets of the entry form and reports what happens on it. Every change to the times,
 * job, kind, content or notes is forwarded as edited, and each button emits asked with its Action,
 * so the page does the work. The three item titles come from shownCaptions, which maps the
 * office's stored captions through shownCaption. input() collects the times and texts into an
 * EntryInput. showReportDate, showPay and showWorker change what the form shows without touching
 * what the worker keyed.
 */
#include "entrypages/entryform.h"

#include "controls/touchscrollbar.h"
#include "entry/officecaptions.h"

namespace daylo {

namespace {
using touch::px;

int target()
{
    return px(touch::kTarget);
}
}  // namespace

EntryForm::EntryForm(QWidget* parent) : QWidget(parent), dateRow_(this), times_(new EntryTimes(this)), job_(this)
{
    setObjectName(QStringLiteral("entryPanel"));
    buildFields();
    buildButtons();
    connect(times_, &EntryTimes::changed, this, &EntryForm::edited);
    // Asking for the time keys is passed up as the TimeKeys action, like a button.
    connect(times_, &EntryTimes::keysRequested, this, [this] { emit asked(Action::TimeKeys); });
    for (QLineEdit* e : {job_.edit(), kindEdit_, contentEdit_})
        connect(e, &QLineEdit::textChanged, this, &EntryForm::edited);
    connect(notesEdit_, &QPlainTextEdit::textChanged, this, &EntryForm::edited);
}

void EntryForm::buildFields()
{
    const auto makeEdit = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setFont(appFont(24));
        return e;
    };
    const auto title = [this](const QString& name, const TranslatedText& text) {
        QLabel* l = makeLabel(this, name, text, 18, false, kLabelText);
        l->setWordWrap(true);  // an office caption of any length stays whole
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    // The job, kind and content titles are the office's (setCaptions); the notes' is ours.
    titles_ = {title(QStringLiteral("jobTitle"), [this] { return shownCaptions().value(0); }),
               title(QStringLiteral("kindTitle"), [this] { return shownCaptions().value(1); }),
               title(QStringLiteral("contentTitle"), [this] { return shownCaptions().value(2); }),
               title(QStringLiteral("notesTitle"), [] { return tr("作業詳細"); })};
    kindEdit_ = makeEdit(QStringLiteral("kindEdit"));
    contentEdit_ = makeEdit(QStringLiteral("contentEdit"));
    contentEdit_->setInputMethodHints(Qt::ImhNone);  // Hiragana input where a platform offers it

    notesEdit_ = new QPlainTextEdit(this);
    notesEdit_->setObjectName(QStringLiteral("notesEdit"));
    notesEdit_->setFont(appFont(24));
    notesEdit_->setVerticalScrollBar(new TouchScrollBar(Qt::Vertical, notesEdit_));
}

void EntryForm::buildButtons()
{
    const auto button = [this](const char* name, const TranslatedText& caption, int width, Action action) {
        GradientButton* b = makeButton(this, QString::fromLatin1(name), caption, width, target(), kBarEnd, kBarEnd, kStepShadow);
        connect(b, &GradientButton::clicked, this, [this, action] { emit asked(action); });
        return b;
    };
    phraseButton_ = button("phraseButton", [] { return tr("定型文"); }, px(20), Action::Phrases);

    otherDayLine_ = makeLabel(this, QStringLiteral("otherDayLine"), QString(), 22, true, kLabelText);
    otherDayLine_->setAutoFillBackground(true);
    QPalette linePalette = otherDayLine_->palette();
    linePalette.setColor(QPalette::Window, kOtherDayColour);
    otherDayLine_->setPalette(linePalette);
    otherDayLine_->setAlignment(Qt::AlignCenter);
    otherDayLine_->hide();

    registerButton_ = makeButton(this, QStringLiteral("registerButton"), [] { return tr("登　録"); }, px(60),
                                 px(touch::kKey), kTeal, kTeal, kTeal);
    registerButton_->setFont(appFont(27, true));
    connect(registerButton_, &GradientButton::clicked, this, [this] { emit asked(Action::Register); });
    workerLabel_ = makeLabel(this, QStringLiteral("registerWorker"), QString(), 22, true, kLabelText);
    workerLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    workerLabel_->hide();
    noWorkTimeCheck_ = new QCheckBox(this);
    // The text is set through whenLanguageChanges, so it follows a language change.
    whenLanguageChanges(noWorkTimeCheck_, [this] { noWorkTimeCheck_->setText(tr("作業時間を無効(納品等)")); });
    noWorkTimeCheck_->setObjectName(QStringLiteral("noWorkTimeCheck"));
    noWorkTimeCheck_->hide();

    payPreview_ = makeLabel(this, QStringLiteral("payPreview"), QString(), 19, true, kLabelText);
    payPreview_->setWordWrap(true);
    workButtons_ = {button("repeatButton", [] { return tr("前回と同じ"); }, px(40), Action::RepeatLast),
                    button("recentButton", [] { return tr("最近の作業"); }, px(40), Action::RecentWork),
                    button("hoursButton", [] { return tr("今週・今月"); }, px(40), Action::Hours)};
    for (GradientButton* b : workButtons_)
        b->setEnabled(false);  // nobody is logged in yet
}

void EntryForm::setCaptions(const QString& job, const QString& kind, const QString& content)
{
    // Stored as given; showCaptions turns them into the titles shown.
    captions_ = {job, kind, content};
    showCaptions();
}

QStringList EntryForm::shownCaptions() const
{
    // value() gives an empty string for a missing caption, so before setCaptions each item is
    // handed to shownCaption empty.
    return {shownCaption(OfficeCaption::Job, captions_.value(0)), shownCaption(OfficeCaption::WorkKind, captions_.value(1)),
            shownCaption(OfficeCaption::WorkContent, captions_.value(2))};
}

void EntryForm::showCaptions()
{
    const QStringList shown = shownCaptions();
    // Only the first three titles are office items; the notes' title keeps its own text.
    for (int i = 0; i < 3; ++i)
        titles_[i]->setText(shown[i]);
}

void EntryForm::addToNotes(const QString& text)
{
    // Empty text does nothing, which covers a phrase-panel index with no text behind it.
    if (text.isEmpty())
        return;
    // As written: a stored note's line breaks are the editor's.
    const QString shown = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString notes = notesEdit_->toPlainText();
    // For example, "A" plus "B" gives "A\nB", "A\n" plus "B" also gives "A\nB", and empty notes
    // plus "B" gives "B".
    if (!notes.isEmpty() && !notes.endsWith(u'\n'))
        notes += u'\n';
    notesEdit_->setPlainText(notes + shown);
    // The cursor goes to the end, after the added text.
    notesEdit_->moveCursor(QTextCursor::End);
}

EntryInput EntryForm::input() const
{
    EntryInput in;
    in.durationMode = times_->durationMode();
    times_->fillInput(in);
    in.job = job_.edit()->text();
    in.workKind = kindEdit_->text();
    in.workContent = contentEdit_->text();
    // The titles are taken as the labels show them, in the language in force.
    in.jobTitle = titles_[0]->text();
    in.kindTitle = titles_[1]->text();
    in.contentTitle = titles_[2]->text();
    return in;
}

void EntryForm::clearEntryFields()
{
    // The notes are deliberately left as they are.
    job_.clear();
    kindEdit_->clear();
    contentEdit_->clear();
    times_->clear();
}

void EntryForm::showReportDate(const QDate& date, const QColor& digits, const QString& otherDay)
{
    // The Japanese era is shown only while the language in force is the source language.
    dateRow_.show(date, Language::instance().isSource(), digits, !otherDay.isEmpty());
    otherDayLine_->setVisible(!otherDay.isEmpty());
    otherDayLine_->setText(otherDay.isEmpty() ? QString() : tr("%1の日報を入力中").arg(otherDay));
}

bool EntryForm::showPay(const QString& text, bool shown)
{
    // isHidden() equals shown only when the visibility is about to change. The visibility and text
    // are then set and true is returned, even if the text is the same. Otherwise true is returned
    // only when the text differs from payText_.
    if (payPreview_->isHidden() == shown) {
        payPreview_->setVisible(shown);
        payText_ = text;
        payPreview_->setText(text);
        return true;
    }
    if (text == payText_)
        return false;
    payText_ = text;
    payPreview_->setText(text);
    return true;
}

void EntryForm::showWorker(const Worker& worker)
{
    // The name falls back to the id, and the label shows only when there is some name. The work
    // buttons are enabled only while there is a worker id.
    workerName_ = worker.name.isEmpty() ? worker.id : worker.name;
    workerLabel_->setVisible(!workerName_.isEmpty());
    for (GradientButton* b : workButtons_)
        b->setEnabled(!worker.id.isEmpty());
}

}  // namespace daylo
