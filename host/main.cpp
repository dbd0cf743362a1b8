/*
 * Prints the word "pellar" and exits with status 0.
 */
#include <cstdio>
int main() { std::puts("pellar"); return 0; }
