/*
 * Builds a column with one button per language from Language::choices(), each named "language_"
 * plus its code, and a back button one extra gap below them. The panel is sized to fit and starts
 * hidden. A tap on a language hides the panel and emits chosen with that code. toggleUnder maps
 * the opening button into the parent's coordinates and passes its rectangle to showOver, which
 * marks the current language and places the panel.
 */
#include "app/languagepanel.h"

namespace daylo {

LanguagePanel::LanguagePanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("languagePanel"));
    setPanelLook(*this);
    const int inset = touch::px(2.5), gap = touch::px(touch::kGap);
    const int width = touch::px(45), height = touch::px(touch::kTarget);
    int y = inset;
    for (const LanguageChoice& language : Language::choices()) {
        GradientButton* b = makeButton(this, QStringLiteral("language_") + language.code, language.nativeName, width,
                                       height, kBarEnd, kBarEnd, kStepShadow);
        b->move(inset, y);
        // After the loop, y is one gap past the last button's bottom edge.
        y += height + gap;
        const QString code = language.code;
        connect(b, &GradientButton::clicked, this, [this, code] {
            hide();
            emit chosen(code);
        });
        buttons_.append(b);
    }
    // Leaving without a choice: the panel's own way back, apart from the languages.
    y += gap;
    GradientButton* back = makeButton(this, QStringLiteral("languagePanelBackButton"), [] { return tr("戻る"); }, width,
                                      height, kCancelStart, kBarEnd, kStepShadow);
    back->move(inset, y);
    y += height + gap;
    connect(back, &GradientButton::clicked, this, &QWidget::hide);
    // y again ends one gap past the back button, so taking off the gap and adding the inset gives
    // a bottom margin equal to the top one.
    resize(width + 2 * inset, y - gap + inset);
    hide();
}

void LanguagePanel::toggleUnder(const QWidget* button)
{
    if (isVisible())
        hide();
    else
        showOver(QRect(button->mapTo(parentWidget(), QPoint(0, 0)), button->size()));
}

void LanguagePanel::showOver(const QRect& anchor)
{
    const QString current = Language::instance().code();
    for (GradientButton* b : buttons_) {
        // The current language is found by rebuilding the object name each button got at
        // construction.
        const bool on = b->objectName() == QStringLiteral("language_") + current;
        showChosen(*b, on);
    }
    // Under the button that opened it, inside the window.
    const int x = qBound(0, anchor.center().x() - width() / 2, parentWidget()->width() - width());
    // One unit under the anchor, but raised if it would run past the parent's bottom edge.
    move(x, qMin(anchor.bottom() + touch::px(1), parentWidget()->height() - height()));
    show();
    raise();
}

}  // namespace daylo
