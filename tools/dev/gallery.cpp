// controls-gallery PNG: renders the custom controls in their main styles side by side,
// so a person can judge their look. Runs on any Qt platform (offscreen works).

#include "controls/framedlabel.h"
#include "controls/gradientbutton.h"
#include "controls/gradientpanel.h"
#include "controls/numberedit.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cstdio>

using namespace daylo;

namespace {

// Lists several Japanese-capable families so that Qt uses the first one installed. A pixel size
// keeps the rendered size independent of screen DPI.
QFont japaneseFont(int pixels, bool bold = false)
{
    QFont f;
    f.setFamilies({"Meiryo", "メイリオ", "IPAGothic", "Noto Sans CJK JP"});
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Adds a parent-owned label at an absolute position; it appears when the page is shown.
void caption(QWidget* parent, int x, int y, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setFont(japaneseFont(13));
    label->move(x, y);
}

}  // namespace

int main(int argc, char** argv)
{
    // QApplication takes its own options, such as -platform offscreen, out of argv and argc before
    // argc is checked.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("Usage: controls-gallery OUTPUT.png\n", stderr);
        return 2;
    }
    QWidget page;
    // No layouts are used: every child is placed by absolute geometry inside this 1240×760 page.
    page.resize(1240, 760);
    // A white window background keeps the platform theme colour out of the PNG.
    page.setAutoFillBackground(true);
    QPalette white = page.palette();
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);

    // Buttons: the six gradient styles with the default colours, then the window's looks.
    const char* styleNames[] = {"gsHorizontal", "gsVertical", "gsElliptic", "gsRectangle",
                                "gsVertCenter", "gsHorizCenter"};
    // The index is cast to GradientStyle in the order of styleNames, each button 200 px to the
    // right of the last.
    for (int i = 0; i < 6; ++i) {
        auto* b = new GradientButton(&page);
        b->setGeometry(20 + i * 200, 30, 180, 50);
        b->changeLook([&](ButtonLook& l) { l.gradientStyle = GradientStyle(i); });
        b->setCaption(QStringLiteral("&Button"));
        b->changeLook([&](ButtonLook& l) { l.buttonFrameWidth = 2; });
        QFont f = b->font();
        f.setPixelSize(18);
        b->setFont(f);
        // Each caption sits 20 px above its button.
        caption(&page, 20 + i * 200, 10, QString::fromLatin1(styleNames[i]));
    }
    struct Look {
        const char16_t* caption;
        BgrColor begin, end, shadow;
        int width;
    } looks[] = {
        {u"ログイン", 0xC08080, 0xC08080, 0xC08080, 115},
        {u"日付", 0x6C5553, 0x6C5553, 0xA28C8E, 90},
        {u"仕事番号", 0x808000, 0x808000, 0x808000, 90},
        {u"キャンセル", 0xA28C8E, 0x6C5553, 0xA28C8E, 267},
        {u"登　録", 0x808000, 0x808000, 0x808000, 300},
    };
    int x = 20;
    // Buttons run left to right, each 16 px after the last; for example the first spans 20 to 135
    // and the second starts at 151.
    for (const Look& l : looks) {
        auto* b = new GradientButton(&page);
        b->setGeometry(x, 120, l.width, 44);
        b->setColors(l.begin, l.end, l.shadow);
        b->changeLook([&](ButtonLook& look) {
            look.buttonHighlightColor = l.shadow;
            look.buttonFrameWidth = 0;
            look.textStyle = TextStyle::Normal;
            look.showFocus = false;
        });
        b->setFont(japaneseFont(21));
        QPalette p = b->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        b->setPalette(p);
        b->setCaption(QString::fromUtf16(l.caption));
        x += l.width + 16;
    }
    caption(&page, 20, 100, QStringLiteral("ボタン（画面での配色）"));
    // After the five looks, x is 20+115+16+90+16+90+16+267+16+300+16 = 962, so this button ends at
    // 1112, inside the page.
    auto* pressed = new GradientButton(&page);
    pressed->setGeometry(x, 120, 150, 44);
    pressed->setCaption(QStringLiteral("Pressed"));
    pressed->changeLook([&](ButtonLook& l) { l.shadeType = ShadeType::Heavy; });
    // A press at (5,5) is sent straight to the button with no release, so it is still down when
    // the page is grabbed.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pressed, &press);

    // Panels: every background effect.
    const char* effects[] = {"bdFlat", "bdStretchImage", "bdTileImage", "bdUp", "bdDown", "bdLeft",
                             "bdRight", "bdHorzIn", "bdHorzOut", "bdVertIn", "bdVertOut"};
    // Eleven panels in rows of six: column i%6, row i/6. For example, i=7 lands at (220, 340).
    for (int i = 0; i < 11; ++i) {
        auto* p = new GradientPanel(&page);
        p->setGeometry(20 + (i % 6) * 200, 210 + (i / 6) * 130, 180, 100);
        p->changeLook([i](PanelLook& l) {
            l.backgroundEffect = BackgroundEffect(i);
            l.startColor = i == 0 ? 0x808000 : 0x000000;
            l.endColor = 0x6C5553 + (i == 0 ? 0 : 0x303030);
            l.textEffect = TextEffect(i % 5);
        });
        p->setCaption(QString::fromLatin1(effects[i]));
        // Odd-numbered panels get a lowered inner bevel, so both bevel looks appear.
        p->setBevelInner(i % 2 ? PanelBevel::Lowered : PanelBevel::None);
        QPalette pal = p->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        p->setPalette(pal);
        p->setFont(japaneseFont(16, true));
    }
    auto* header = new GradientPanel(&page);
    // x = 1040 puts it right of the last panel in the second row (i=10 ends at 1000).
    header->setGeometry(1220 - 180, 340, 180, 100);
    header->changeLook([](PanelLook& l) {
        l.backgroundEffect = BackgroundEffect::Down;
        l.startColor = 0x604B4A;
        l.endColor = 0x6C5553;
        l.textRotation = TextRotation::Up;
    });
    header->setBevelOuter(PanelBevel::None);
    header->setCaption(QStringLiteral("日付選択"));
    header->setFont(japaneseFont(19, true));
    caption(&page, 20, 190, QStringLiteral("パネル（背景効果・文字効果）"));

    // Labels and edit boxes.
    caption(&page, 20, 480, QStringLiteral("ラベルと数値入力"));
    const struct {
        LabelBevel outer, inner;
        LabelBorder border;
        const char16_t* text;
    } labels[] = {
        {LabelBevel::Raised, LabelBevel::Lowered, LabelBorder::None, u"初期設定"},
        {LabelBevel::None, LabelBevel::None, LabelBorder::Single, u"枠線のみ"},
        {LabelBevel::Lowered, LabelBevel::Raised, LabelBorder::Single, u"二重の枠"},
        {LabelBevel::None, LabelBevel::None, LabelBorder::None, u"作業単価(h)"},
    };
    for (int i = 0; i < 4; ++i) {
        auto* l = new FramedLabel(&page);
        l->setGeometry(20 + i * 200, 500, 180, 44);
        l->setBevelOuter(labels[i].outer);
        l->setBevelInner(labels[i].inner);
        l->setBorderStyle(labels[i].border);
        l->setFont(japaneseFont(18));
        l->setCaption(QString::fromUtf16(labels[i].text));
        // Only the last label gets a fill colour and white text.
        if (i == 3) {
            l->setColor(0x6C5553);
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, Qt::white);
            l->setPalette(pal);
        }
    }
    auto* disabled = new FramedLabel(&page);
    disabled->setGeometry(820, 500, 180, 44);
    disabled->setFont(japaneseFont(18, true));
    disabled->setCaption(QStringLiteral("無効な表示"));
    // Disabled so its greyed look can be judged.
    disabled->setEnabled(false);
    auto* number = new FramedLabel(&page);
    number->setGeometry(1020, 500, 180, 44);
    number->setFont(japaneseFont(18));
    // Shows a float value formatted with two decimals.
    number->setDecimals(2);
    number->setAsFloat(1234.5);

    auto* rate = new NumberEdit(&page);
    rate->setGeometry(20, 570, 240, 44);
    rate->setFont(japaneseFont(24));
    rate->setGroupThousands(true);
    rate->setValue(15000);
    auto* fixed = new NumberEdit(&page);
    fixed->setGeometry(280, 570, 240, 44);
    fixed->setFont(japaneseFont(24));
    fixed->setDecimalCount(2);
    // Fixed decimals with Round mode and 9.995 show how a value at the rounding boundary is
    // displayed.
    fixed->setFixedDecimals(true);
    fixed->setRoundMode(RoundMode::Round);
    fixed->setValue(9.995L);
    auto* hex = new NumberEdit(&page);
    hex->setGeometry(540, 570, 240, 44);
    hex->setFont(japaneseFont(24));
    hex->setValue(255);
    hex->setDecimalCount(4);
    // The number type is switched after the value and decimal count are already set.
    hex->setNumberType(NumberType::Hex);

    // The page is shown before grab so its widgets are polished; grab renders the page and its
    // children into one pixmap.
    page.show();
    const QPixmap shot = page.grab();
    // The format is taken from the file name's extension; failure to write exits 1.
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "controls-gallery: cannot write %s\n", argv[1]);
        return 1;
    }
    // On success the output path is printed on stdout.
    std::printf("%s\n", argv[1]);
    return 0;
}
