/*
 * Builds a fixed 810 by 360 modal product dialog whose children are placed by absolute pixel
 * geometry: a picture on the left, the title and four version texts on the right, two link labels,
 * and a grey band with a close button. The constructor ends with FormCreate, which sets the title
 * and passes this program file's version information to FillFrom. FillFrom replaces the labels'
 * placeholder texts with those FillVersionTexts returns.
 */
#include "UversionINfo.h"

#include "look.h"
#include "master.h"
#include "productpicture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <QUrl>

namespace daylo {

TFversionInfo::TFversionInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FversionInfo"));
    setWindowTitle(QStringLiteral("製品案内"));
    // Every child below is placed in pixels inside this size, so the size and the geometries must
    // change together.
    setFixedSize(810, 360);
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 16, 209, 201);
    // The picture is drawn 201 px square and centred in the 209 by 201 label.
    Image1->setPixmap(QPixmap::fromImage(ProductPicture(201)));
    Image1->setAlignment(Qt::AlignCenter);

    const QColor text(40, 40, 40);
    appname = MakeLabel(this, QStringLiteral("appname"), QString(), 28, true, text);
    appname->setGeometry(250, 24, 540, 44);
    verlabel = MakeLabel(this, QStringLiteral("verlabel"), QStringLiteral("verlabel"), 18, true, text);
    verlabel->setGeometry(250, 76, 540, 28);
    companylabel = MakeLabel(this, QStringLiteral("companylabel"), QStringLiteral("verlabel"), 16, false, text);
    companylabel->setGeometry(250, 108, 540, 26);
    officelabel = MakeLabel(this, QStringLiteral("officelabel"), QStringLiteral("officelabel"), 16, false, text);
    officelabel->setGeometry(250, 136, 540, 26);
    copyright = MakeLabel(this, QStringLiteral("copyright"), QStringLiteral("verlabel"), 16, false, text);
    copyright->setGeometry(250, 164, 540, 26);

    // Builds an anchor with the label text HTML-escaped, so markup in it shows as text. Automatic
    // opening is off, and linkActivated opens the href through QDesktopServices instead.
    const auto link = [this](const QString& name, const QString& label, const char* target, int y) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setFont(AppFont(16));
        l->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(QString::fromLatin1(target), label.toHtmlEscaped()));
        l->setTextFormat(Qt::RichText);
        l->setOpenExternalLinks(false);
        l->setGeometry(250, y, 540, 30);
        connect(l, &QLabel::linkActivated, this,
                [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
        return l;
    };
    LinkLabel1 = link(QStringLiteral("LinkLabel1"),
                      QStringLiteral("製品のご案内:") + QString::fromLatin1(kProductPage), kProductPage, 204);
    storeLink = link(QStringLiteral("storeLink"), QStringLiteral("オンラインストアでお求めいただけます"),
                     kStorePage, 236);

    buttonBand = new QWidget(this);
    buttonBand->setObjectName(QStringLiteral("buttonBand"));
    buttonBand->setGeometry(0, 290, 810, 70);
    buttonBand->setAutoFillBackground(true);
    QPalette band = buttonBand->palette();
    band.setColor(QPalette::Window, QColor(236, 236, 240));  // 0xF0ECEC
    buttonBand->setPalette(band);
    Button1 = MakeButton(buttonBand, QStringLiteral("Button1"), QStringLiteral("閉じる"), 160, 44,
                         kTopButton, kTopButton, kTopButton);
    // Right-aligned in the band: 810 - 160 - 24 = 626, which leaves a 24 px margin.
    Button1->move(810 - 160 - 24, 13);
    // Closing always ends the dialog as rejected; nothing here accepts it.
    connect(Button1, &TGradBtn::clicked, this, &QDialog::reject);
    // Runs last because it writes into the labels created above.
    FormCreate();
}

void TFversionInfo::FormCreate()
{
    appname->setText(QString::fromUtf16(kApplicationTitle));
    FillFrom(GetFileVersionInfo(QCoreApplication::applicationFilePath()));
}

void TFversionInfo::FillFrom(const std::optional<VersionInfo>& info)
{
    const VersionTexts texts = FillVersionTexts(info);
    verlabel->setText(texts.verlabel);
    companylabel->setText(texts.companylabel);
    officelabel->setText(texts.officelabel);
    copyright->setText(texts.copyright);
}

}  // namespace daylo
