// The rows of the 24 maps, one character per cell ('0' wall, '*' spike wall,
// 's' start, 't' target, 'N' 'F' 'G' 'M' enemies, 'B' loose ball, 'w'
// breakable block, 'l' 'r' 'u' 'd' force floors, ' ' '.' '@' empty).
// Character i of a row goes to column 1 + i.
#pragma once

struct MapBlock {
    int firstRow;
    int count;
    const char* const* rows;
};

struct MapRows {
    int width, height;  // inclusive maximum column and row of the stage
    int theme;
    MapBlock main;
    MapBlock window;  // rows of a turning region's window below the stage (rounds 5 and 23)
};

extern const MapRows kMaps[24];
