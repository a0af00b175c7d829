// Drawing what rolls, through the view: the loose balls, the hero with his
// trail, and the parasol.
#pragma once

void DrawLooseBalls();
// Both only while the hero is active.
void DrawPlayer();
void DrawParasol();
