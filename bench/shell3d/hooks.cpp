// The shell's game hooks: the benchmarks drive the device themselves.
void StartUp() {}
void GameFrame() {}
int GameOnDeviceLost() { return 0; }
int GameOnDeviceReset() { return 0; }
