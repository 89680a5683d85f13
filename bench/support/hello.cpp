// The C++ hello that swhost's start is measured beside.
#include <iostream>

int main() { std::cout << "hello\n"; }
