/*
 * Gives the custom controls their own accessible interfaces through a factory installed in Qt's
 * accessibility system. The button's name is its caption with accelerators stripped, and it offers
 * a press action. The label gives its text as both name and value, and the panel gives its caption
 * as the name of a grouping. A widget marked with a dynamic property is read as plain static text.
 * Installing the factory happens once, whichever public function runs first.
 */
#include "controls/accessibility.h"

#include "controls/framedlabel.h"
#include "controls/gradientbutton.h"
#include "controls/gradientpanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <mutex>

namespace daylo {
namespace {

class ButtonAccessible final : public QAccessibleWidget {
public:
    explicit ButtonAccessible(GradientButton* button) : QAccessibleWidget(button, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return GradientButton::stripAccelerators(button()->caption());
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // Any other action name, or a disabled button, does nothing.
        if (name == pressAction() && button()->isEnabled())
            button()->click();
    }

private:
    GradientButton* button() const { return static_cast<GradientButton*>(widget()); }
};

class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(FramedLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return static_cast<FramedLabel*>(widget())->labelText();
        return QAccessibleWidget::text(t);
    }
};

class PanelAccessible final : public QAccessibleWidget {
public:
    explicit PanelAccessible(GradientPanel* panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<GradientPanel*>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
};

constexpr char kStaticText[] = "daylo_staticText";

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    // Returning nullptr lets Qt fall back to its own interfaces for every other object.
    if (!object || !object->isWidgetType())
        return nullptr;
    // Checked before the class names, so a marked widget of any class, these three included, reads
    // as static text.
    if (object->property(kStaticText).toBool())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    // The class name is the meta-object name, so it must include the namespace.
    if (className == QLatin1String("daylo::GradientButton"))
        return new ButtonAccessible(static_cast<GradientButton*>(object));
    if (className == QLatin1String("daylo::GradientPanel"))
        return new PanelAccessible(static_cast<GradientPanel*>(object));
    if (className == QLatin1String("daylo::FramedLabel"))
        return new LabelAccessible(static_cast<FramedLabel*>(object));
    return nullptr;
}

}  // namespace

void markAsStaticText(QWidget* widget)
{
    // Registering here makes the mark take effect even if the caller never registered the factory.
    registerControlsAccessibility();
    widget->setProperty(kStaticText, true);
}

void registerControlsAccessibility()
{
    static std::once_flag once;
    // call_once keeps the factory from being installed twice when both public functions run.
    std::call_once(once, [] { QAccessible::installFactory(&accessibleFactory); });
}

}  // namespace daylo
