// Task 15: n x n matrix whose element is 1 + distance to the main diagonal.
#include <cstdlib>
#include <iostream>

int main() {
    int n = 0;
    if (!(std::cin >> n)) return 1;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) std::cout << (j ? " " : "") << std::abs(i - j) + 1;
        std::cout << '\n';
    }
}
