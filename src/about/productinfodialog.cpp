#include "about/productinfodialog.h"

#include "pages/look.h"
#include "core/messages.h"
#include "about/productpicture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <QUrl>

namespace daylo {

ProductInfoDialog::ProductInfoDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("productInfoDialog"));

    setFixedSize(810, 360);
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
    appNameLabel->setGeometry(250, 24, 540, 44);
    versionLabel = makeLabel(this, QStringLiteral("verlabel"), QStringLiteral("verlabel"), 18, true, text);
    versionLabel->setGeometry(250, 76, 540, 28);
    companyLabel = makeLabel(this, QStringLiteral("companylabel"), QStringLiteral("verlabel"), 16, false, text);
    companyLabel->setGeometry(250, 108, 540, 26);
    commentsLabel = makeLabel(this, QStringLiteral("officelabel"), QStringLiteral("officelabel"), 16, false, text);
    commentsLabel->setGeometry(250, 136, 540, 26);
    copyrightLabel = makeLabel(this, QStringLiteral("copyright"), QStringLiteral("verlabel"), 16, false, text);
    copyrightLabel->setGeometry(250, 164, 540, 26);

    const auto link = [this](const QString& name, const TranslatedText& label, const char* target, int y) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setFont(appFont(16));
        whenLanguageChanges(l, [l, label, target] {
            l->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(QString::fromLatin1(target), label().toHtmlEscaped()));
        });
        l->setTextFormat(Qt::RichText);
        l->setOpenExternalLinks(false);
        l->setGeometry(250, y, 540, 30);
        connect(l, &QLabel::linkActivated, this,
                [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
        return l;
    };
    productLink = link(
        QStringLiteral("productLink"), [] { return tr("製品のご案内:") + QString::fromLatin1(kProductPage); },
        kProductPage, 204);
    storeLink = link(QStringLiteral("storeLink"), [] { return tr("オンラインストアでお求めいただけます"); },
                     kStorePage, 236);

    buttonBand = new QWidget(this);
    buttonBand->setObjectName(QStringLiteral("buttonBand"));
    buttonBand->setGeometry(0, 290, 810, 70);
    buttonBand->setAutoFillBackground(true);
    QPalette band = buttonBand->palette();
    band.setColor(QPalette::Window, QColor(236, 236, 240));  // 0xF0ECEC
    buttonBand->setPalette(band);
    // The one button a finger needs here: as large as the window's others.
    closeButton = makeButton(buttonBand, QStringLiteral("closeButton"), [] { return tr("閉じる"); }, 160,
                             touch::px(touch::kTarget), kTopButton, kTopButton, kTopButton);
    closeButton->move(810 - 160 - 24, (70 - closeButton->height()) / 2);
    connect(closeButton, &GradientButton::clicked, this, &QDialog::reject);
    whenLanguageChanges(this, [this] {
        setWindowTitle(tr("製品案内"));
        fillFromProgramFile();
    });
}

void ProductInfoDialog::fillFromProgramFile()
{
    appNameLabel->setText(applicationTitle());
    fillFrom(getFileVersionInfo(QCoreApplication::applicationFilePath()));
}

void ProductInfoDialog::fillFrom(const std::optional<VersionInfo>& info)
{
    const VersionTexts texts = fillVersionTexts(info);
    versionLabel->setText(texts.versionLabel);
    companyLabel->setText(texts.companyLabel);
    commentsLabel->setText(texts.commentsLabel);
    copyrightLabel->setText(texts.copyrightLabel);
}

}  // namespace daylo
