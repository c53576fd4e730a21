/*
 * Routes one-line text questions through a toviSeam kept in a function-local static and built on
 * first use. The two setters store the handler and the presenter in it. toviGetText packs its
 * arguments into a toviInputRequest and gives Ask answerWithoutWindow as the last resort.
 */
#include "toviInputDialog.h"

#include "toviSeam.h"

#include <cstdio>

namespace
{
using Seam = toviSeam<toviInputRequest, std::optional<QString>>;

Seam& seam()
{
    static Seam seam;
    return seam;
}

std::optional<QString> answerWithoutWindow(const toviInputRequest& request)
{
    std::fprintf(stderr, "%s: %s (no input without windows)\n", qPrintable(request.caption),
                 qPrintable(request.label));
    return std::nullopt;
}
} // namespace

void toviSetInputHandler(toviInputHandler handler)
{
    seam().SetHandler(std::move(handler));
}

void toviSetInputPresenter(toviInputHandler presenter)
{
    seam().SetPresenter(std::move(presenter));
}

std::optional<QString> toviGetText(QWidget* parent, const QString& caption, const QString& label,
                                   const QString& text, int maxLength)
{
    return seam().Ask({caption, label, text, maxLength, parent}, answerWithoutWindow);
}
