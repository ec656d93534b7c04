/*
 * Lays out the day list panel: the grid with its per-line action strip, the day summary beneath
 * it, and three notice bars for the line being corrected, the undo offer and a short notice. The
 * session's dayChanged and undoOfferChanged signals drive showDay and showUndoOffer, and the panel
 * forwards line taps and bar buttons as its own signals. Each change to what is visible ends in
 * arrange(), which stacks the edit bar on top, the list and strip below it, and the summary at the
 * bottom. The undo and notice bars are laid over the bottom of the list.
 */
#include "entrypages/daylistpanel.h"

#include "core/language.h"
#include "core/translation.h"

namespace daylo {

namespace {
using touch::px;

int target()
{
    return px(touch::kTarget);
}
int margin()
{
    return px(2.5);
}

// A bar over the list: a message and, for a deletion, its undo.
QWidget* makeNoticeBar(QWidget* parent, const QString& name, QLabel*& label, const TranslatedText& text)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(name);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, kNoticeBarColour);
    bar->setPalette(pal);
    label = makeLabel(bar, name + QStringLiteral("Label"), text, 24, true, Qt::white);
    bar->hide();
    return bar;
}

void keepWhole(TextGrid& list, const QList<QStringList>& lines)
{
    // Each title, each time and each job's number read whole in every language: their
    // columns give up no more room than that (the customer and the job's name do).
    const QString unsent = Translation::of(Language::instance().code()).text("daylo::EntrySession", "未送信");
    const QStringList headers = list.headerTexts();
    const QFontMetrics font(list.textFont());
    for (int c = 1; c < headers.size(); ++c) {
        int widest = font.horizontalAdvance(headers[c]);
        for (const QStringList& line : lines) {
            // Column 1 is measured whole and column 2 by its first space-separated word; any other
            // column only keeps room for its header.
            QString whole = c == 1 ? line.value(1) : c == 2 ? line.value(2).section(u' ', 0, 0) : QString();
            // On an unsent line, the word after the marker is also kept whole.
            if (c == 2 && whole == unsent)
                whole = line.value(2).section(u' ', 0, 1);
            widest = qMax(widest, font.horizontalAdvance(whole));
        }
        // Column 0 is skipped: its width stays 0, so it is never shown.
        list.setMinimumColumnWidth(c, widest + px(1.5));
    }
}
}  // namespace

DayListPanel::DayListPanel(EntrySession& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("dayListPanel"));
    list_ = new TextGrid(this);
    list_->setObjectName(QStringLiteral("dialygrid"));
    list_->setColumnCount(5);
    list_->setRowCount(50);
    list_->setHeaderHeight(px(8));
    // Each line's own buttons keep a finger's gap from the next line's.
    list_->setDefaultRowHeight(target() + px(touch::kGap));
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Column 0's width of 0 keeps it hidden; the other widths are scaled for touch.
    const int widths[] = {0, 117, 113, 127, 217};
    for (int c = 0; c < 5; ++c)
        list_->setColWidth(c, touch::scaled(widths[c]));
    lineActions_ = new DayLineActions(*list_, this);
    summary_ = new DaySummaryView(this);

    editBar_ = makeNoticeBar(this, QStringLiteral("editBar"), editingLine_, [this] { return editingText(); });
    editingLine_->setObjectName(QStringLiteral("editingLine"));
    cancelEditButton_ = makeButton(editBar_, QStringLiteral("cancelEditButton"), [] { return tr("修正をやめる"); }, px(30),
                                   target(), kCancelStart, kBarEnd, kStepShadow);
    undoBar_ = makeNoticeBar(this, QStringLiteral("undoBar"), undoLabel_, [] { return tr("削除しました"); });
    undoLabel_->setObjectName(QStringLiteral("undoLabel"));
    undoButton_ = makeButton(undoBar_, QStringLiteral("undoButton"), [] { return tr("元に戻す"); }, px(36), target(), kTeal,
                             kTeal, kTeal);
    storedBar_ = makeNoticeBar(this, QStringLiteral("storedBar"), storedLabel_, [] { return tr("登録しました"); });
    storedLabel_->setObjectName(QStringLiteral("storedLabel"));
    // Single-shot, so each notice hides once, kNoticeSeconds after showNotice.
    storedTimer_.setSingleShot(true);
    connect(&storedTimer_, &QTimer::timeout, storedBar_, &QWidget::hide);

    connect(list_, &TextGrid::rowDoubleClicked, this, [this] { emit deleteAsked(list_->currentRow()); });
    connect(lineActions_, &DayLineActions::deleteClicked, this, &DayListPanel::deleteAsked);
    connect(lineActions_, &DayLineActions::editClicked, this, &DayListPanel::editAsked);
    connect(cancelEditButton_, &GradientButton::clicked, this, &DayListPanel::editCancelled);
    connect(undoButton_, &GradientButton::clicked, this, &DayListPanel::undoAsked);
    // Four ticks a second keep the countdown's seconds current while the undo offer stands.
    undoTick_.setInterval(250);
    connect(&undoTick_, &QTimer::timeout, this, &DayListPanel::showUndoCountdown);
    connect(&session_, &EntrySession::dayChanged, this, &DayListPanel::showDay);
    connect(&session_, &EntrySession::undoOfferChanged, this, &DayListPanel::showUndoOffer);
}

void DayListPanel::showCaptions(const QStringList& itemCaptions)
{
    list_->setHeaderTexts(QStringList{QString(), tr("時間", "day list header: the time of an entry")} + itemCaptions);
    // New headers can be wider in another language, so the minimum column widths are measured
    // again.
    keepWhole(*list_, session_.dayLines(&Translation::of(Language::instance().code())));
}


void DayListPanel::showDay()
{
    // The lines in the language the window speaks now (the session keeps no language).
    const QList<QStringList> lines = session_.dayLines(&Translation::of(Language::instance().code()));
    // Clearing first means no lines from a longer, earlier day linger; an empty day leaves the
    // list blank.
    list_->clearDataRows();
    if (!lines.isEmpty())
        list_->setDataRows(lines);
    lineActions_->setLineCount(int(lines.size()));
    keepWhole(*list_, lines);
    // The summary strip shows only outside duration entry; setStripShown redoes the layout only
    // when this changes.
    setStripShown(!session_.durationEntry());
    summary_->setSummary(session_.daySummary(), !session_.durationEntry());
}

void DayListPanel::setStripShown(bool shown)
{
    if (shown == stripShown_)
        return;
    stripShown_ = shown;
    arrange();
}

void DayListPanel::showEntryMode(bool durationEntry)
{
    setStripShown(!durationEntry);
    // The summary stays empty until the next showDay fills it.
    summary_->setSummary({}, !durationEntry);
}

QStringList DayListPanel::lineTexts(int line, int firstColumn, int lastColumn) const
{
    QStringList shown;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        // Empty cells are left out, so callers get only the parts the line shows.
        if (!list_->cell(c, line).isEmpty())
            shown << list_->cell(c, line);
    }
    return shown;
}

void DayListPanel::showEditing(const QString& line)
{
    // The visibility check also catches a bar whose shown state no longer matches its text.
    if (line == editingShown_ && editBar_->isHidden() == line.isEmpty())
        return;
    editingShown_ = line;
    editBar_->setVisible(!line.isEmpty());
    arrange();
}

QString DayListPanel::editingText() const
{
    return editingShown_.isEmpty() ? QString() : tr("修正中：%1").arg(editingShown_);
}

void DayListPanel::showNotice(const QString& text)
{
    // The label shows the text cut to fit its width, while screen readers get the full text.
    storedLabel_->setText(QFontMetrics(storedLabel_->font()).elidedText(text, Qt::ElideRight, storedLabel_->width()));
    storedLabel_->setAccessibleName(text);
    storedBar_->show();
    arrange();
    // A new notice restarts the timer, so each one gets its full time.
    storedTimer_.start(kNoticeSeconds * 1000);
}

void DayListPanel::showUndoOffer(bool offered)
{
    undoBar_->setVisible(offered);
    if (offered)
        storedBar_->hide();  // the last thing done is what the bars speak of
    if (offered)
        undoTick_.start();
    else
        undoTick_.stop();
    // The label is updated now rather than at the first tick.
    showUndoCountdown();
    arrange();
}

void DayListPanel::showUndoCountdown()
{
    const QString done = session_.undoIsCorrection() ? tr("修正しました") : tr("削除しました");
    const QString text = done + QStringLiteral("　") + tr("あと%1秒").arg(session_.undoSecondsLeft());
    undoLabel_->setText(text);
    undoLabel_->setAccessibleName(text);
}

void DayListPanel::resizeEvent(QResizeEvent*)
{
    arrange();
}

void DayListPanel::arrange()
{
    QRect area = rect();
    // The line being corrected, over the list with the button that gives it up.
    if (!editBar_->isHidden()) {
        // The bar has a gap above and below the button, which is why the button sits one gap down.
        const int barHeight = target() + 2 * px(touch::kGap);
        editBar_->setGeometry(area.left(), area.top(), area.width(), barHeight);
        cancelEditButton_->setFixedWidth(
            QFontMetrics(cancelEditButton_->font()).horizontalAdvance(cancelEditButton_->caption()) + px(4));
        cancelEditButton_->move(editBar_->width() - cancelEditButton_->width() - margin(), px(touch::kGap));
        // Clamped at 0 so a very narrow panel gives no negative width.
        editingLine_->setGeometry(margin(), 0, qMax(0, cancelEditButton_->x() - 2 * margin()), barHeight);
        const QString text = editingText();
        editingLine_->setAccessibleName(text);
        editingLine_->setToolTip(plainToolTip(text));
        editingLine_->setText(QFontMetrics(editingLine_->font()).elidedText(text, Qt::ElideRight, editingLine_->width()));
        // The list and everything below it start under the edit bar.
        area.setTop(area.top() + barHeight);
    }
    const int summary = DaySummaryView::heightFor(stripShown_);
    // The list gives up the action strip's width on the right and the summary's height at the
    // bottom.
    list_->setGeometry(area.adjusted(0, 0, -lineActions_->preferredWidth(), -summary));
    // right() is the last pixel inside the area, so the strip's right edge goes one past it.
    lineActions_->placeBeside(area.right() + 1);
    summary_->setGeometry(area.left(), area.bottom() + 1 - summary, area.width(), summary);
    // The notices over the bottom of the list: the undo offer lowest, "stored" above it.
    const int barHeight = target() + 2 * px(1.5);
    int bottom = area.bottom() + 1;
    // Hidden bars are placed too, but only visible ones push `bottom` up: with both shown, the
    // notice sits just above the undo bar, and alone it takes the lowest place.
    for (QWidget* bar : {undoBar_, storedBar_}) {
        bar->setGeometry(area.left(), bottom - barHeight, area.width(), barHeight);
        if (!bar->isHidden())
            bottom -= barHeight;
    }
    // Right-aligned in the undo bar and centred in its height, with px(1.5) above and below.
    undoButton_->move(undoBar_->width() - undoButton_->width() - margin(), (barHeight - target()) / 2);
    for (QLabel* l : {undoLabel_, storedLabel_}) {
        // The undo label stops short of its button, while the notice label spans the bar less its
        // margins.
        const int room = (l == undoLabel_ ? undoButton_->x() : area.width() - margin()) - 2 * margin();
        l->setGeometry(margin(), 0, qMax(0, room), barHeight);
    }
    // Raised last so the bars cover the list and the line buttons laid out before them.
    undoBar_->raise();
    storedBar_->raise();
}

}  // namespace daylo
