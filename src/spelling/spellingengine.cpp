/*
 * Holds one shared pointer that the setter overwrites and the getter returns; nothing here deletes
 * the engine.
 */
#include "spelling/spellingengine.h"

namespace
{
qmMySpellInterface* g_applicationSpellingEngine = nullptr;
} // namespace

void qmSetApplicationSpellingEngine(qmMySpellInterface* engine)
{
    g_applicationSpellingEngine = engine;
}

qmMySpellInterface* qmGetApplicationSpellingEngine()
{
    return g_applicationSpellingEngine;
}
