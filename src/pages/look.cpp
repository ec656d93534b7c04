/*
 * Gives every page the same typeface, colours and way of building buttons, bars and labels. The
 * typeface families are chosen per language from those installed and kept in one list; appFont
 * reads that list, and useFontsFor replaces it and pushes it to widgets already given a font.
 * Widgets with translated texts refresh them through whenLanguageChanges, and
 * relayoutOnLanguageChange makes a page lay itself out again afterwards. A proxy style keeps group
 * box titles whole, and a radio group takes a tap anywhere on a choice.
 */
#include "pages/look.h"

#include "core/messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QResizeEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QSet>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComplex>

namespace daylo {

namespace {
// The installed families, read once: asking for a family that is not installed makes the
// font configuration resolve it as an alias, which costs more than building the window.
const QSet<QString>& installedFamilies()
{
    // Built on first use and kept for the life of the program, with names case-folded so lookups
    // ignore case.
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        for (const QString& family : QFontDatabase::families()) {
            // A family offered by several foundries is listed as "Family [Foundry]".
            const qsizetype bracket = family.indexOf(QStringLiteral(" ["));
            names.insert((bracket < 0 ? family : family.left(bracket)).toCaseFolded());
        }
        return names;
    }();
    return installed;
}

// The first of `wanted` that is installed, or none.
QStringList firstInstalled(const QStringList& wanted)
{
    // At most one family comes back, so the list familiesFor builds holds one face per role.
    for (const QString& family : wanted) {
        if (installedFamilies().contains(family.toCaseFolded()))
            return {family};
    }
    return {};
}

// The window's typeface for a language, and the Japanese one after it for office texts:
// Vietnamese needs its marks and Chinese its own glyph forms, which a Japanese face lacks.
QStringList familiesFor(const QString& language)
{
    const QStringList japanese = {QStringLiteral("Meiryo"), QStringLiteral("メイリオ"), QStringLiteral("IPAGothic"),
                                  QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
    QStringList families;
    // Chinese gets a Chinese face first, any other language except the source one a Latin face,
    // and the source language none; the Japanese face follows in every case. If none is installed,
    // the whole Japanese list is returned so the font still names candidates.
    if (language == u"zh_CN") {
        families = firstInstalled({QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                                   QStringLiteral("WenQuanYi Micro Hei")});
    } else if (language != Language::kSource) {
        families = firstInstalled({QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    }
    families += firstInstalled(japanese);
    return families.isEmpty() ? japanese : families;
}

QStringList& currentFamilies()
{
    // Starts as the source language's families, so appFont has a value before any language is
    // chosen.
    static QStringList families = familiesFor(Language::kSource);
    return families;
}

const QStringList& appFamilies()
{
    return currentFamilies();
}
}  // namespace

void runShowingErrors(QWidget* owner, const std::function<void()>& action)
{
    try {
        // Only std::exception and its subclasses are caught; anything else propagates. The message
        // is read as UTF-8.
        action();
    } catch (const std::exception& e) {
        taskMessage(owner, applicationTitle(), errorHeading(),
                    QString::fromUtf8(e.what()), mbOK, miError);
    }
}

QString partSeparator()
{
    const QString code = Language::instance().code();
    return code == Language::kSource || code == u"zh_CN" ? QStringLiteral("　") : QStringLiteral("  ");
}

QString plainToolTip(const QString& text)
{
    // Escaped, with every space and line kept (full-width spaces too), and still wrapped.
    if (text.isEmpty())
        return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void useFontsFor(const QString& language)
{
    const QStringList families = familiesFor(language);
    // An unchanged list returns at once and spares the walk over every widget.
    if (families == currentFamilies())
        return;
    currentFamilies() = families;
    // Every widget that was given the window's typeface takes the language's.
    for (QWidget* w : QApplication::allWidgets()) {
        // Only widgets whose font was set explicitly are touched, those made through appFont among
        // them; each keeps its size and weight, since only the families change.
        if (!w->testAttribute(Qt::WA_SetFont))
            continue;
        QFont f = w->font();
        f.setFamilies(families);
        w->setFont(f);
    }
}

QFont appFont(int pixels, bool bold)
{
    QFont f;
    f.setFamilies(appFamilies());
    f.setPixelSize(touch::textPixels(pixels));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void showChosen(GradientButton& button, bool chosen)
{
    // Chosen means teal for all three colours; otherwise the colours of an ordinary step button.
    button.setColors(chosen ? kTeal : kBarEnd, chosen ? kTeal : kBarEnd, chosen ? kTeal : kStepShadow);
}

GradientButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int width,
                     int height, BgrColor begin, BgrColor end, BgrColor shadow)
{
    auto* b = new GradientButton(parent);
    b->setObjectName(name);
    b->resize(width, height);
    b->setFont(appFont(21));
    QPalette pal = b->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    b->setPalette(pal);
    b->changeLook([](ButtonLook& l) {
        l.textStyle = TextStyle::Normal;
        l.buttonFrameWidth = 0;
        l.showFocus = false;
    });
    b->setCursor(Qt::PointingHandCursor);
    b->setColors(begin, end, shadow);
    b->setCaption(caption);
    return b;
}

GradientButton* makeButton(QWidget* parent, const QString& name, const TranslatedText& caption, int width, int height,
                           BgrColor begin, BgrColor end, BgrColor shadow)
{
    // The caption starts empty and comes from the callback given to whenLanguageChanges, which
    // asks the translated text again.
    GradientButton* b = makeButton(parent, name, QString(), width, height, begin, end, shadow);
    whenLanguageChanges(b, [b, caption] { b->setCaption(caption()); });
    return b;
}

void setBarLook(GradientPanel& bar, BgrColor start, int height)
{
    bar.changeLook([start](PanelLook& l) {
        l.backgroundEffect = BackgroundEffect::Down;
        l.startColor = start;
        l.endColor = kBarEnd;
    });
    bar.setBevelOuter(PanelBevel::None);
    bar.setBevelInner(PanelBevel::None);
    bar.setFixedHeight(height);
}

GradientPanel* makeBar(QWidget* parent, const QString& name, BgrColor start, int height)
{
    auto* p = new GradientPanel(parent);
    p->setObjectName(name);
    setBarLook(*p, start, height);
    return p;
}

int headerStripHeight()
{
    return touch::px(7.5);
}

GradientPanel* makeHeaderStrip(QWidget* parent, const QString& name, const TranslatedText& caption)
{
    const int height = headerStripHeight();
    GradientPanel* p = makeBar(parent, name, kHeaderStart, height);
    // The caption's object name is the strip's name plus Caption; CalendarPage finds it by that
    // name to place its month label.
    QLabel* l = makeLabel(p, name + QStringLiteral("Caption"), caption, 21, true, Qt::white);
    // The caption is re-centred vertically after each change of language, since the new text's
    // height may differ; it sits px(2) from the left.
    whenLanguageChanges(l, [l, height] { l->move(touch::px(2), (height - l->sizeHint().height()) / 2); });
    return p;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int pixels, bool bold,
                  const QColor& colour)
{
    auto* l = new QLabel(parent);
    // Office and worker texts show as typed: "A<B>C" is not markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setObjectName(name);
    l->setFont(appFont(pixels, bold));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    // The label takes the size of its text, because pages place labels with move and read their
    // width and height.
    l->adjustSize();
    return l;
}

void setPanelLook(QFrame& panel)
{
    panel.setAutoFillBackground(true);
    panel.setFrameStyle(QFrame::Box | QFrame::Plain);
    panel.setLineWidth(2);
    QPalette pal = panel.palette();
    pal.setColor(QPalette::Window, kJobInfoColour);
    pal.setColor(QPalette::WindowText, kLabelText);
    panel.setPalette(pal);
}

void relayoutOnLanguageChange(QWidget* page)
{
    QObject::connect(&Language::instance(), &Language::changed, page, [page] {
        // The event is posted, not sent, so the page lays out again from the event loop after the
        // change's other handlers have set the new texts; the old and new sizes are the same.
        QCoreApplication::postEvent(page, new QResizeEvent(page->size(), page->size()));
    });
}

QLabel* makeLabel(QWidget* parent, const QString& name, const TranslatedText& text, int pixels, bool bold,
                  const QColor& colour)
{
    QLabel* l = makeLabel(parent, name, QString(), pixels, bold, colour);
    whenLanguageChanges(l, [l, text] {
        l->setText(text());
        l->adjustSize();
    });
    return l;
}

namespace {

class WholeTitleStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_GroupBox && part == SC_GroupBoxLabel) {
            if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
                // The width the title needs in the option's font, with one trailing space as
                // slack.
                const int drawn = option->fontMetrics.size(Qt::TextShowMnemonic, box->text + u' ').width();
                // The rect only widens, and never past the group's right edge: with a label rect
                // 80 wide, text 90 wide and 200 pixels of room it becomes 90; with 85 pixels of
                // room it becomes 85.
                rect.setWidth(qMax(rect.width(), qMin(drawn, option->rect.right() - rect.left() + 1)));
            }
        }
        return rect;
    }
};

}  // namespace

void keepTitleWhole(QGroupBox* group)
{
    // One style serves every group box. It is parented to the application so it goes with it, and
    // the QPointer turns null if the style is destroyed, so a new one is made.
    static QPointer<WholeTitleStyle> style;
    if (!style) {
        style = new WholeTitleStyle;
        style->setParent(qApp);
    }
    group->setStyle(style);
}

namespace {
// A choice a finger chooses wherever it lands on it, not only on the mark and the caption: a
// choice is often wider than its caption.
class TouchRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
}  // namespace

RadioGroup::RadioGroup(const TranslatedText& title, const std::function<QStringList()>& itemTexts, QWidget* parent,
                       Qt::Orientation orientation)
    : QGroupBox(parent)
{
    keepTitleWhole(this);
    const QStringList items = itemTexts();
    QBoxLayout* layout = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                                     : static_cast<QBoxLayout*>(new QHBoxLayout(this));
    layout->setSpacing(touch::px(touch::kGap));
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new TouchRadioButton(items[i], this);
        b->setMinimumHeight(touch::px(touch::kTarget));
        // The button's id in the group is its index, the same index itemIndex and setItemIndex
        // use.
        group->addButton(b, i);
        layout->addWidget(b);
        buttons_.append(b);
    }
    group->setExclusive(true);
    // The first item is chosen before the idToggled connection below, so construction emits no
    // itemIndexChanged.
    setItemIndex(0);
    whenLanguageChanges(this, [this, title, itemTexts] {
        setTitle(title());
        const QStringList texts = itemTexts();
        for (int i = 0; i < buttons_.size(); ++i)
            buttons_[i]->setText(texts.value(i));
    });
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // A change toggles the old button off and the new one on; only the one turned on emits, so
        // each change signals once.
        if (checked)
            emit itemIndexChanged();
    });
}

int RadioGroup::itemIndex() const
{
    for (int i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isChecked())
            return i;
    }
    return -1;
}

void RadioGroup::setItemIndex(int index)
{
    if (index < 0 || index >= buttons_.size()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
        // every button is cleared.
        auto* group = buttons_.isEmpty() ? nullptr : buttons_.front()->group();
        if (group)
            group->setExclusive(false);
        for (QRadioButton* b : buttons_)
            b->setChecked(false);
        if (group)
            group->setExclusive(true);
        // Unchecking yields only off toggles, which the handler ignores, so the change is
        // signalled here, even when nothing was checked.
        emit itemIndexChanged();
        return;
    }
    // Checking the button already checked toggles nothing, so no signal follows.
    buttons_[index]->setChecked(true);
}

}  // namespace daylo
