#pragma once

// Whether the toolkit is handling a key press at this moment. A control may report a key as another
// kind of event (a list box reports Enter as a double click); a handler of that event asks this to tell
// the writer's key from the writer's mouse.
bool qmHandlingKeyPress();
