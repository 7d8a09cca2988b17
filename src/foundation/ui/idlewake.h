// Idle time comes only after events. Work that waits for the writer to pause (committing a field, counting
// a card, keeping a book page, an auto-save copy) runs in idle handlers; when the writer stops and touches
// nothing, no event follows the pause and that work would wait for the next key or mouse move. A waiter
// asks for idle time once its pause is over.
#pragma once

// Idle handlers run again, once, no sooner than the given milliseconds from now. Requests are kept apart:
// a later one does not put off an earlier one. Needs a running application; without one it does nothing.
void qmWakeIdleAfter(long milliseconds);
