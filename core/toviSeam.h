#pragma once

#include <functional>

// One question the program asks its user (a message box, a file dialog, a
// line of text), answered by the first of: the handler that tests install to
// script the answers, the presenter that shows a window (installed by the
// program at start-up), or the fallback of a program without windows.
template <typename Request, typename Answer> class toviSeam
{
public:
    using Handler = std::function<Answer(const Request&)>;

    void SetHandler(Handler handler) { m_Handler = std::move(handler); }
    void SetPresenter(Handler presenter) { m_Presenter = std::move(presenter); }

    template <typename Fallback> Answer Ask(const Request& request, Fallback fallback) const
    {
        // Copies: a handler may replace itself (a scripted test ending) while it runs.
        if (const Handler handler = m_Handler)
            return handler(request);
        if (const Handler presenter = m_Presenter)
            return presenter(request);
        return fallback(request);
    }

private:
    Handler m_Handler;
    Handler m_Presenter;
};
