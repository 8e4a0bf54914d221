// VORSA. The game takes no arguments.
int main() { return 0; }
