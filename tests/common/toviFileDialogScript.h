#pragma once

// Test helper: scripts the answers of every file and folder dialog
// (toviGetOpenFileName, toviGetOpenFileNames, toviGetSaveFileName,
// toviGetExistingDirectory) for
// the lifetime of the object, as toviMessageBoxScript does for message boxes.
//
//   toviFileDialogScript dialogs{"/tmp/a.pbk"}; // answers in order; "" = cancel
//   ... code under test ...
//   EXPECT_EQ(dialogs.Last().kind, toviFileDialogOpen);
//
// A dialog for several files (toviGetOpenFileNames) takes its answer as the
// paths one per line: push them with PushFiles({"/tmp/a.jpg", "/tmp/b.jpg"}).
//
// Every request is recorded; when the answers run out a request is cancelled
// and counted in Unscripted(). Scripts nest like toviMessageBoxScript.

#include "toviFileDialog.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

class toviFileDialogScript
{
public:
    explicit toviFileDialogScript(std::initializer_list<QString> answers = {})
        : m_Answers(answers), m_pPrevious(s_pCurrent)
    {
        s_pCurrent = this;
        Install(this);
    }

    ~toviFileDialogScript()
    {
        s_pCurrent = m_pPrevious;
        Install(m_pPrevious);
    }

    toviFileDialogScript(const toviFileDialogScript&) = delete;
    toviFileDialogScript& operator=(const toviFileDialogScript&) = delete;

    void Push(const QString& answer) { m_Answers.push_back(answer); }
    // The answer of a dialog for several files.
    void PushFiles(const QStringList& paths) { m_Answers.push_back(paths.join(QLatin1Char('\n'))); }

    const std::vector<toviFileDialogRequest>& Requests() const { return m_Requests; }
    int Count() const { return int(m_Requests.size()); }
    const toviFileDialogRequest& Last() const
    {
        if (m_Requests.empty())
            throw std::logic_error("toviFileDialogScript: no file dialog was shown");
        return m_Requests.back();
    }
    int Remaining() const { return int(m_Answers.size()); }
    int Unscripted() const { return m_nUnscripted; }

private:
    static void Install(toviFileDialogScript* script)
    {
        if (script)
            toviSetFileDialogHandler([script](const toviFileDialogRequest& request)
                                     { return script->Answer(request); });
        else
            toviSetFileDialogHandler({});
    }

    QString Answer(const toviFileDialogRequest& request)
    {
        m_Requests.push_back(request);
        if (m_Answers.empty())
        {
            ++m_nUnscripted;
            return {};
        }
        const QString answer = m_Answers.front();
        m_Answers.pop_front();
        return answer;
    }

    static inline toviFileDialogScript* s_pCurrent = nullptr;

    std::deque<QString> m_Answers;
    std::vector<toviFileDialogRequest> m_Requests;
    int m_nUnscripted = 0;
    toviFileDialogScript* m_pPrevious;
};
