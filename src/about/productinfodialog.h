#pragma once
// The product information dialog: picture, title, version line, the maker's texts and links.

#include "about/versioninfo.h"

#include <QDialog>

class QLabel;

namespace daylo {

class GradientButton;

class ProductInfoDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProductInfoDialog(QWidget* parent = nullptr);

    // Fills the labels from a program file's version information.
    void fillFrom(const std::optional<VersionInfo>& info);

    QLabel* picture;
    QLabel* appNameLabel;
    QLabel* versionLabel;
    QLabel* companyLabel;
    QLabel* commentsLabel;
    QLabel* copyrightLabel;
    QLabel* productLink;
    QLabel* storeLink;
    QWidget* buttonBand;
    GradientButton* closeButton;

    static constexpr const char* kProductPage = "https://www.example.jp/daylo/";
    static constexpr const char* kStorePage = "https://store.example.jp/daylo/";

private:
    void fillFromProgramFile();
    // Sizes the texts and the dialog from what they show.
    void layOut();
};

}  // namespace daylo
