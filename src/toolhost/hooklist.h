// The one rule for hooks that several tools install: each tool adds its handler and removes it again;
// the handlers are asked in the order they were added, the first that answers wins, and removing one
// leaves the others in place.
//
// A hook class follows the rule in one of two ways. Where a call names what it needs (a document kind,
// a service), the dispatcher asks each handler whether it has it (First). Elsewhere the base class's
// methods hand a call on: a handler answers what it overrides, and hands a call it does not answer (a
// window that is not its own) on by calling the base class's method, which passes it to the next
// handler in the order of adding (After), and after the last to the built-in answer. A notification
// that every tool takes (a menu each adds its items to) is handed on after the handler's own part.
#pragma once

#include <algorithm>
#include <vector>

template <class Handler>
class qmHookList
{
public:
    // Adding a handler twice keeps one entry; null is ignored. The handler is not owned.
    void Add(Handler* handler)
    {
        if (handler && std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end())
            m_handlers.push_back(handler);
    }
    void Remove(Handler* handler)
    {
        m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), handler), m_handlers.end());
    }
    // The first handler, in the order of adding, for which answers(handler) is true; else null.
    template <class Answers>
    Handler* First(Answers answers) const
    {
        // A copy, so that a handler may add or remove handlers while it is asked.
        const std::vector<Handler*> handlers = m_handlers;
        for (Handler* handler : handlers)
            if (answers(*handler))
                return handler;
        return nullptr;
    }
    // The handler added after this one; null for the last one and for a handler that is not added.
    Handler* After(const Handler* handler) const
    {
        const auto at = std::find(m_handlers.begin(), m_handlers.end(), handler);
        return at == m_handlers.end() || at + 1 == m_handlers.end() ? nullptr : *(at + 1);
    }
    // The first handler added, or null.
    Handler* Front() const { return m_handlers.empty() ? nullptr : m_handlers.front(); }
    // Makes the handler the only one (null: none); gives the first handler before.
    Handler* Replace(Handler* handler)
    {
        Handler* previous = Front();
        m_handlers.clear();
        Add(handler);
        return previous;
    }
    const std::vector<Handler*>& GetHandlers() const { return m_handlers; }

private:
    std::vector<Handler*> m_handlers;
};
