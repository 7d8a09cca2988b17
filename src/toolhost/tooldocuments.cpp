/*
 * Keeps the tools' document handlers in one list and finds the one for a document kind by asking
 * them in turn; the list holds bare pointers, so a handler must be removed before it is destroyed.
 */
#include "toolhost/tooldocuments.h"

#include "toolhost/hooklist.h"

namespace
{
qmHookList<qmToolDocumentHandler>& ToolDocumentHandlers()
{
    static qmHookList<qmToolDocumentHandler> s_handlers;
    return s_handlers;
}
} // namespace

void qmAddToolDocumentHandler(qmToolDocumentHandler* handler)
{
    ToolDocumentHandlers().Add(handler);
}

void qmRemoveToolDocumentHandler(qmToolDocumentHandler* handler)
{
    ToolDocumentHandlers().Remove(handler);
}

qmToolDocumentHandler* qmFindToolDocumentHandler(int kind)
{
    return ToolDocumentHandlers().First([kind](const qmToolDocumentHandler& h) { return h.ClaimsDocumentKind(kind); });
}
