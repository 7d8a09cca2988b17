// The record helpers through which file formats write typed records and read a block up to its end
// record. They are other names of the typed named-value stream's own functions and live beside them.
#pragma once

#include "values/typedstream.h"
