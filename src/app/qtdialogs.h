#pragma once
// The real dialogs: Qt message boxes, a masked text prompt, the file-open dialog, the beep.

#include "core/messages.h"

#include <QCoreApplication>

namespace daylo {

class QtDialogs final : public Dialogs {
    Q_DECLARE_TR_FUNCTIONS(QtDialogs)

public:
    int taskMessage(QWidget* owner, const QString& title, const QString& instruction,
                    const QString& text, int buttons, int icon) override;
    bool askText(QWidget* owner, const QString& title, const QString& prompt, bool masked,
                 QString& value) override;
    QString openFile(QWidget* owner, const QString& folder) override;
    void beep() override;
};

}  // namespace daylo
