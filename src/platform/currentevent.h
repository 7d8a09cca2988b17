#pragma once

// Whether the toolkit is handling a key press at this moment. A control may report a key as another
// kind of event (a list box reports Enter as a double click); a handler of that event asks this to tell
// the writer's key from the writer's mouse.
bool qmHandlingKeyPress();

// The display server's time, in milliseconds, of the input event the toolkit is handling at this moment; 0
// when it handles none. Handlers told of a click without its time (a status icon's) compare two clicks with
// it: the times the clicks had on the display, however long the program took to get to them.
unsigned long qmCurrentEventTime();
