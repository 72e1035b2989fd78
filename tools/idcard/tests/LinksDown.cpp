// A program of one floor linked whole against the floors below it: that it
// links at all is the check.
int main() { return 0; }
