#include "pages/look.h"

#include "core/messages.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QSet>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace daylo {

namespace {
// The first installed family of the window's typeface and its fallbacks, looked up once:
// every font of the window then resolves without asking the font configuration again.
const QStringList& appFamilies()
{
    static const QStringList families = [] {
        const QStringList wanted = {QStringLiteral("Meiryo"), QStringLiteral("メイリオ"),
                                    QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                                    QStringLiteral("Noto Sans CJK JP")};
        // Compared with the installed list rather than asked one by one: asking for a
        // family that is not installed makes the font configuration resolve it as an
        // alias, which costs more than building the whole window.
        QSet<QString> installed;
        for (const QString& family : QFontDatabase::families()) {
            // A family offered by several foundries is listed as "Family [Foundry]".
            const qsizetype bracket = family.indexOf(QStringLiteral(" ["));
            installed.insert((bracket < 0 ? family : family.left(bracket)).toCaseFolded());
        }
        for (const QString& family : wanted) {
            if (installed.contains(family.toCaseFolded()))
                return QStringList{family};
        }
        return wanted;
    }();
    return families;
}
}  // namespace

void runShowingErrors(QWidget* owner, const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        taskMessage(owner, QString::fromUtf16(kApplicationTitle), QStringLiteral("エラー"), QString::fromUtf8(e.what()),
                    mbOK, miError);
    }
}

QString plainToolTip(const QString& text)
{
    // Escaped, with every space and line kept (full-width spaces too), and still wrapped.
    if (text.isEmpty())
        return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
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
    b->setTextStyle(TextStyle::Normal);
    b->setButtonFrameWidth(0);
    b->setShowFocus(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setColors(begin, end, shadow);
    b->setCaption(caption);
    return b;
}

void setBarLook(GradientPanel& bar, BgrColor start, int height)
{
    bar.setBackgroundEffect(BackgroundEffect::Down);
    bar.setStartColor(start);
    bar.setEndColor(kBarEnd);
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

GradientPanel* makeHeaderStrip(QWidget* parent, const QString& name, const QString& caption)
{
    const int height = headerStripHeight();
    GradientPanel* p = makeBar(parent, name, kHeaderStart, height);
    QLabel* l = makeLabel(p, name + QStringLiteral("Caption"), caption, 21, true, Qt::white);
    l->move(touch::px(2), (height - l->sizeHint().height()) / 2);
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
    l->adjustSize();
    return l;
}

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent, Qt::Orientation orientation)
    : QGroupBox(title, parent)
{
    QBoxLayout* layout = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                                     : static_cast<QBoxLayout*>(new QHBoxLayout(this));
    layout->setSpacing(touch::px(touch::kGap));
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setMinimumHeight(touch::px(touch::kTarget));
        group->addButton(b, i);
        layout->addWidget(b);
        buttons_.append(b);
    }
    group->setExclusive(true);
    setItemIndex(0);
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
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
        auto* group = buttons_.isEmpty() ? nullptr : buttons_.front()->group();
        if (group)
            group->setExclusive(false);
        for (QRadioButton* b : buttons_)
            b->setChecked(false);
        if (group)
            group->setExclusive(true);
        emit itemIndexChanged();
        return;
    }
    buttons_[index]->setChecked(true);
}

}  // namespace daylo
