#pragma once

// Test helper: scripts the answers of every toviMessageBox/toviShowMessageBox
// call for the lifetime of the object.
//
//   toviMessageBoxScript script{IDYES, IDNO};   // answers, in order
//   ... code under test ...
//   EXPECT_EQ(script.Count(), 2);
//   EXPECT_EQ(script.Last().text, "Delete the file?");
//
// Every request is recorded. When the scripted answers run out, a request is
// answered with the default button of its type (as a box without a user
// would be) and counted in Unscripted(). Scripts nest: destroying one
// re-installs the enclosing script, or no handler when there is none. A
// handler installed with toviSetMessageBoxHandler outside a script is not
// seen and therefore not restored. Main thread only, as message boxes are.

#include "toviMessageBox.h"

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

class toviMessageBoxScript
{
public:
    explicit toviMessageBoxScript(std::initializer_list<int> answers = {})
        : m_Answers(answers), m_pPrevious(s_pCurrent)
    {
        s_pCurrent = this;
        Install(this);
    }

    ~toviMessageBoxScript()
    {
        s_pCurrent = m_pPrevious;
        Install(m_pPrevious);
    }

    toviMessageBoxScript(const toviMessageBoxScript&) = delete;
    toviMessageBoxScript& operator=(const toviMessageBoxScript&) = delete;

    // Appends an answer to the queue.
    void Push(int answer) { m_Answers.push_back(answer); }

    // Every request seen, oldest first.
    const std::vector<toviMessageBoxRequest>& Requests() const { return m_Requests; }
    int Count() const { return int(m_Requests.size()); }
    // The latest request; throws when there was none.
    const toviMessageBoxRequest& Last() const
    {
        if (m_Requests.empty())
            throw std::logic_error("toviMessageBoxScript: no message box was shown");
        return m_Requests.back();
    }

    // Scripted answers not used yet.
    int Remaining() const { return int(m_Answers.size()); }
    // Requests that found the queue empty and got their default button.
    int Unscripted() const { return m_nUnscripted; }

    // The button a box of this type answers when the user just confirms:
    // the MB_DEFBUTTONn of its button set, the first button when n is beyond it.
    static int DefaultButton(unsigned type)
    {
        std::vector<int> buttons;
        switch (type & MB_TYPEMASK)
        {
        case MB_OKCANCEL:
            buttons = {IDOK, IDCANCEL};
            break;
        case MB_ABORTRETRYIGNORE:
            buttons = {IDABORT, IDRETRY, IDIGNORE};
            break;
        case MB_YESNOCANCEL:
            buttons = {IDYES, IDNO, IDCANCEL};
            break;
        case MB_YESNO:
            buttons = {IDYES, IDNO};
            break;
        case MB_RETRYCANCEL:
            buttons = {IDRETRY, IDCANCEL};
            break;
        default:
            buttons = {IDOK};
            break;
        }
        const std::size_t index = (type & MB_DEFMASK) >> 8;
        return buttons[index < buttons.size() ? index : 0];
    }

private:
    static void Install(toviMessageBoxScript* script)
    {
        if (script)
            toviSetMessageBoxHandler([script](const toviMessageBoxRequest& request)
                                     { return script->Answer(request); });
        else
            toviSetMessageBoxHandler({});
    }

    int Answer(const toviMessageBoxRequest& request)
    {
        m_Requests.push_back(request);
        if (m_Answers.empty())
        {
            ++m_nUnscripted;
            return DefaultButton(request.type);
        }
        const int answer = m_Answers.front();
        m_Answers.pop_front();
        return answer;
    }

    static inline toviMessageBoxScript* s_pCurrent = nullptr;

    std::deque<int> m_Answers;
    std::vector<toviMessageBoxRequest> m_Requests;
    int m_nUnscripted = 0;
    toviMessageBoxScript* m_pPrevious;
};
