// The one rule for hooks that several tools install: each tool adds its handler and removes it again;
// the handlers are asked in the order they were added, the first that answers wins, and removing one
// leaves the others in place.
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
    const std::vector<Handler*>& GetHandlers() const { return m_handlers; }

private:
    std::vector<Handler*> m_handlers;
};
