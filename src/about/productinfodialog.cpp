/*
 * Builds the product dialog so that its size follows its texts. The title, the version texts and
 * the link texts are set in callbacks given to whenLanguageChanges; they refill the labels from
 * this program file and end in layOut, which sizes the labels, the button band and the dialog.
 * Each link keeps a function for its text in links_, so setLinksOpen can redraw it in the current
 * language. showEvent reads the parent window's property each time the dialog is shown to decide
 * whether links open or show as plain text.
 */
#include "about/productinfodialog.h"

#include "pages/look.h"
#include "core/messages.h"
#include "about/productpicture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QUrl>

namespace daylo {

ProductInfoDialog::ProductInfoDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("productInfoDialog"));

    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("productPicture"));
    picture->setGeometry(16, 16, 209, 201);
    picture->setPixmap(QPixmap::fromImage(productPicture(201)));
    picture->setAlignment(Qt::AlignCenter);

    const QColor text(40, 40, 40);
    appNameLabel = makeLabel(this, QStringLiteral("appNameLabel"), QString(), 28, true, text);
    versionLabel = makeLabel(this, QStringLiteral("verlabel"), QStringLiteral("verlabel"), 18, true, text);
    companyLabel = makeLabel(this, QStringLiteral("companylabel"), QStringLiteral("verlabel"), 16, false, text);
    commentsLabel = makeLabel(this, QStringLiteral("officelabel"), QStringLiteral("officelabel"), 16, false, text);
    copyrightLabel = makeLabel(this, QStringLiteral("copyright"), QStringLiteral("verlabel"), 16, false, text);

    // The label text is a function, not a string, so it is recomputed in the current language
    // whenever the link is redrawn; both the language callback and links_ hold it.
    const auto link = [this](const QString& name, const TranslatedText& label, const char* target) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setFont(appFont(16));
        whenLanguageChanges(l, [this, l, label, target] { showLink(*l, label(), QString::fromLatin1(target)); });
        l->setOpenExternalLinks(false);
        // The flag is checked again at tap time, not only when the text is drawn.
        connect(l, &QLabel::linkActivated, this, [this](const QString& url) {
            if (linksOpen_)
                QDesktopServices::openUrl(QUrl(url));
        });
        links_.append({l, label, QString::fromLatin1(target)});
        return l;
    };
    productLink = link(
        QStringLiteral("productLink"), [] { return tr("製品のご案内:") + QString::fromLatin1(kProductPage); },
        kProductPage);
    storeLink = link(QStringLiteral("storeLink"), [] { return tr("オンラインストアでお求めいただけます"); },
                     kStorePage);

    buttonBand = new QWidget(this);
    buttonBand->setObjectName(QStringLiteral("buttonBand"));
    buttonBand->setAutoFillBackground(true);
    QPalette band = buttonBand->palette();
    band.setColor(QPalette::Window, QColor(236, 236, 240));  // 0xF0ECEC
    buttonBand->setPalette(band);
    // The one button a finger needs here: as large as the window's others.
    closeButton = makeButton(buttonBand, QStringLiteral("closeButton"), [] { return tr("閉じる"); }, 160,
                             touch::px(touch::kTarget), kTopButton, kTopButton, kTopButton);
    connect(closeButton, &GradientButton::clicked, this, &QDialog::reject);
    // fillFromProgramFile ends in layOut through fillFrom, so the sizes follow each new language.
    whenLanguageChanges(this, [this] {
        setWindowTitle(tr("製品案内"));
        fillFromProgramFile();
    });
}

void ProductInfoDialog::showLink(QLabel& label, const QString& text, const QString& target) const
{
    // A kiosk's links are plain text: a browser opened over it would be a way out.
    if (linksOpen_) {
        // Rich text with the text escaped; the flags let both mouse and keyboard activate the
        // anchor.
        label.setTextFormat(Qt::RichText);
        label.setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(target, text.toHtmlEscaped()));
        label.setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    } else {
        // Plain text with no interaction, so the label cannot emit linkActivated.
        label.setTextFormat(Qt::PlainText);
        label.setText(text);
        label.setTextInteractionFlags(Qt::NoTextInteraction);
    }
}

void ProductInfoDialog::setLinksOpen(bool open)
{
    linksOpen_ = open;
    // Redraws every link from its stored text function, so the change shows on labels already on
    // screen.
    for (const Link& l : links_)
        showLink(*l.label, l.text(), l.target);
}

void ProductInfoDialog::showEvent(QShowEvent* event)
{
    // The window that shows it says whether it is a kiosk, each time.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // A missing parent, or a parent window without the property set to true, means the links open.
    // Setting it before QDialog::showEvent makes the first frame show the right form.
    setLinksOpen(!owner || !owner->property(kLinksAsTextProperty).toBool());
    QDialog::showEvent(event);
}

void ProductInfoDialog::layOut()
{
    // The designed dialog is 810 x 360 with its texts 540 wide from x 250; the texts grow
    // with the screen's density and the language, so the dialog grows with them, and wraps
    // a text only where the screen has no more room.
    struct Line {
        QLabel* label;
        int gapBefore, designedHeight;
    };
    // Gaps are design pixels, scaled below; designed heights serve unscaled as minimum heights.
    const Line lines[] = {{appNameLabel, 24, 44}, {versionLabel, 8, 28}, {companyLabel, 4, 26}, {commentsLabel, 2, 26},
                          {copyrightLabel, 2, 26}, {productLink, 14, 30}, {storeLink, 2, 30}};
    const int left = 250, right = 20, bandGap = 24, buttonRight = 24;
    const QRect screenRect = screen()->availableGeometry();
    // The room right of x 250: on a 1280 px wide screen, 1280 - 250 - 20 = 1010, and never less
    // than touch::px(20).
    const int most = qMax(touch::px(20), screenRect.width() - left - right);
    int width = 540;
    for (const Line& l : lines) {
        // Wrapping is off while measuring, so sizeHint gives the one-line width; the result is the
        // widest line but at least 540.
        l.label->setWordWrap(false);
        width = qMax(width, l.label->sizeHint().width());
    }
    width = qMin(width, most);
    int y = 0;
    for (const Line& l : lines) {
        // Only a label wider than the chosen width wraps. A 1200 px line capped at 1010 wraps and
        // takes its height from heightForWidth.
        l.label->setWordWrap(l.label->sizeHint().width() > width);
        const int needed = l.label->wordWrap() ? l.label->heightForWidth(width) : l.label->sizeHint().height();
        y += touch::scaled(l.gapBefore);
        l.label->setGeometry(left, y, width, qMax(l.designedHeight, needed));
        y += l.label->height();
    }
    // The band starts 24 below whichever is lower, the texts or the picture. bottom() is the last
    // pixel row, so the picture at 16 + 201 gives 216 + 1 = 217.
    const int bandTop = qMax(y, picture->geometry().bottom() + 1) + bandGap;
    // At least 70, otherwise the button's height plus one gap above and one below.
    const int bandHeight = qMax(70, closeButton->height() + touch::px(touch::kGap) * 2);
    const int dialogWidth = left + width + right;
    buttonBand->setGeometry(0, bandTop, dialogWidth, bandHeight);
    // The button is centred in the band's height with a 24 px right margin.
    closeButton->move(dialogWidth - closeButton->width() - buttonRight, (bandHeight - closeButton->height()) / 2);
    setFixedSize(dialogWidth, bandTop + bandHeight);
}

void ProductInfoDialog::fillFromProgramFile()
{
    appNameLabel->setText(applicationTitle());
    // getFileVersionInfo gives a table only for this program's own file.
    fillFrom(getFileVersionInfo(QCoreApplication::applicationFilePath()));
}

void ProductInfoDialog::fillFrom(const std::optional<VersionInfo>& info)
{
    const VersionTexts texts = fillVersionTexts(info);
    versionLabel->setText(texts.versionLabel);
    companyLabel->setText(texts.companyLabel);
    commentsLabel->setText(texts.commentsLabel);
    copyrightLabel->setText(texts.copyrightLabel);
    // Runs after the texts are set, since every size in it depends on them.
    layOut();
}

}  // namespace daylo
