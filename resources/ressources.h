#pragma once
// Registers the embedded clips, icons and pictures; call once before using them.
void InitRessources();
