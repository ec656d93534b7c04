#pragma once
// The product information dialog: picture, title, version line, the maker's texts and links.

#include "about/versioninfo.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace daylo {

class GradientButton;

class ProductInfoDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProductInfoDialog(QWidget* parent = nullptr);

    // Whether a tap on a link opens it (a desktop) or the links are shown as text (a kiosk).
    void setLinksOpen(bool open);
    bool linksOpen() const { return linksOpen_; }
    // A window whose dynamic property of this name is true shows the dialog's links as text.
    static constexpr const char* kLinksAsTextProperty = "linksAsText";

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Link {
        QLabel* label;
        std::function<QString()> text;
        QString target;
    };
    void showLink(QLabel& label, const QString& text, const QString& target) const;
    void fillFromProgramFile();
    // Sizes the texts and the dialog from what they show.
    void layOut();

    bool linksOpen_ = true;
    QList<Link> links_;
};

}  // namespace daylo
