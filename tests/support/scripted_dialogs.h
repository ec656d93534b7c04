#pragma once
// Dialogs for tests: the test queues the answers, the program's questions take them in
// order, and the test reads back what was shown.

#include "core/messages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace daylo::test {

struct ShownMessage {
    QString title;
    QString instruction;
    QString text;
    int buttons = 0;
    int icon = 0;
};

class ScriptedDialogs final : public Dialogs {
public:
    ScriptedDialogs();   // installs itself
    ~ScriptedDialogs() override;  // restores the previous dialogs

    // Answers for the next questions; a message with no queued answer gets mrOK.
    void queueAnswer(int result) { answers_.append(result); }
    void queueText(bool accepted, const QString& text) { texts_.append({accepted, text}); }
    void queueFile(const QString& path) { files_.append(path); }
    // Runs while the next message is up, as events a real dialog's loop would deliver then.
    void whileNextShown(std::function<void()> work) { whileShown_ = std::move(work); }

    const QList<ShownMessage>& messages() const { return messages_; }
    const QStringList& prompts() const { return prompts_; }
    const QStringList& fileFolders() const { return fileFolders_; }
    int beeps() const { return beeps_; }
    void clear();

    int taskMessage(QWidget* owner, const QString& title, const QString& instruction,
                    const QString& text, int buttons, int icon) override;
    bool askText(QWidget* owner, const QString& title, const QString& prompt, bool masked,
                 QString& value) override;
    QString openFile(QWidget* owner, const QString& folder) override;
    void beep() override { ++beeps_; }

private:
    Dialogs* previous_ = nullptr;
    QList<int> answers_;
    std::function<void()> whileShown_;
    QList<std::pair<bool, QString>> texts_;
    QStringList files_;
    QList<ShownMessage> messages_;
    QStringList prompts_;
    QStringList fileFolders_;
    int beeps_ = 0;
};

}  // namespace daylo::test
