// The application's spelling engine, which the application creates at start-up and owns; the outline's
// spelling check and the other tools' checks take it from here. None until it is installed. Its class
// adds the outline's name list to the dictionary engine, so it is only named here.
#pragma once

class qmMySpellInterface;

void qmSetApplicationSpellingEngine(qmMySpellInterface* engine);
qmMySpellInterface* qmGetApplicationSpellingEngine();
