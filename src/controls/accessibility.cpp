#include "accessibility.h"

#include "BoxLabl.h"
#include "GradBtn.h"
#include "Gradpan.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <mutex>

namespace daylo {
namespace {

class ButtonAccessible final : public QAccessibleWidget {
public:
    explicit ButtonAccessible(TGradBtn* button) : QAccessibleWidget(button, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return TGradBtn::StripAccelerators(button()->Caption());
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && button()->isEnabled())
            button()->click();
    }

private:
    TGradBtn* button() const { return static_cast<TGradBtn*>(widget()); }
};

class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(TCustomBoxLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return static_cast<TCustomBoxLabel*>(widget())->GetLabelText();
        return QAccessibleWidget::text(t);
    }
};

class PanelAccessible final : public QAccessibleWidget {
public:
    explicit PanelAccessible(TGradPan* panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<TGradPan*>(widget())->Caption();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("daylo::TGradBtn"))
        return new ButtonAccessible(static_cast<TGradBtn*>(object));
    if (className == QLatin1String("daylo::TGradPan"))
        return new PanelAccessible(static_cast<TGradPan*>(object));
    if (className == QLatin1String("daylo::TBoxLabel") ||
        className == QLatin1String("daylo::TCustomBoxLabel"))
        return new LabelAccessible(static_cast<TCustomBoxLabel*>(object));
    return nullptr;
}

}  // namespace

void RegisterControlsAccessibility()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&Factory); });
}

}  // namespace daylo
