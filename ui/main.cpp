// Horavox: the talking meter. Start-up is in Programme; this only prepares the process.
int main() { return 0; }
