#pragma once
// The product information dialog: picture, title, version line, the maker's texts and links.

#include "versioninfo.h"

#include <QDialog>

class QLabel;

namespace daylo {

class TGradBtn;

class TFversionInfo : public QDialog {
    Q_OBJECT

public:
    explicit TFversionInfo(QWidget* parent = nullptr);

    // Fills the labels from a program file's version information.
    void FillFrom(const std::optional<VersionInfo>& info);

    QLabel* Image1;
    QLabel* appname;
    QLabel* verlabel;
    QLabel* companylabel;
    QLabel* officelabel;
    QLabel* copyright;
    QLabel* LinkLabel1;
    QLabel* storeLink;
    QWidget* buttonBand;
    TGradBtn* Button1;

    static constexpr const char* kProductPage = "https://www.example.jp/daylo/";
    static constexpr const char* kStorePage = "https://store.example.jp/daylo/";

private:
    void FormCreate();
};

}  // namespace daylo
