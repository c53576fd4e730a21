#pragma once

// Playing the user in the builders' dialogs, which run through
// toviExecDialog: each dialog the code under test opens takes the next step
// of the script, which fills its fields and presses its buttons.

#include "toviDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QStringList>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

class toviDialogScript
{
public:
    using Step = std::function<int(QDialog& dialog)>;

    explicit toviDialogScript(std::initializer_list<Step> steps = {}) : m_Steps(steps)
    {
        m_Previous = toviSetDialogHandler([this](QDialog& dialog) { return Answer(dialog); });
    }
    ~toviDialogScript()
    {
        toviSetDialogHandler(m_Previous);
        EXPECT_TRUE(m_Steps.empty()) << m_Steps.size() << " dialog steps were not used";
    }
    toviDialogScript(const toviDialogScript&) = delete;
    toviDialogScript& operator=(const toviDialogScript&) = delete;

    void Push(Step step) { m_Steps.push_back(std::move(step)); }
    // The caption of every dialog seen, in order.
    const QStringList& Captions() const { return m_Captions; }

    // Presses the dialog's button with that object name ("ok", "cancel").
    static int Press(QDialog& dialog, const char* button)
    {
        QPushButton* pressed = dialog.findChild<QPushButton*>(QLatin1String(button));
        EXPECT_NE(pressed, nullptr) << button;
        if (pressed && pressed->isEnabled())
            pressed->click();
        return dialog.result();
    }

    // A step that expects a dialog of type T.
    template <class T> static Step As(std::function<int(T& dialog)> step)
    {
        return [step](QDialog& dialog)
        {
            T* typed = qobject_cast<T*>(&dialog);
            EXPECT_NE(typed, nullptr) << "expected a " << T::staticMetaObject.className() << ", got "
                                      << dialog.metaObject()->className();
            return typed ? step(*typed) : int(QDialog::Rejected);
        };
    }
    static Step Cancel()
    {
        return [](QDialog& dialog) { return Press(dialog, "cancel"); };
    }

private:
    int Answer(QDialog& dialog)
    {
        m_Captions.append(dialog.windowTitle());
        if (m_Steps.empty())
        {
            ADD_FAILURE() << "unexpected dialog \"" << dialog.windowTitle().toStdString() << "\"";
            return QDialog::Rejected;
        }
        const Step step = m_Steps.front();
        m_Steps.pop_front();
        return step(dialog);
    }

    std::deque<Step> m_Steps;
    QStringList m_Captions;
    toviDialogHandler m_Previous;
};
