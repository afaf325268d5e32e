// Task 9: sums of the main and of the secondary diagonal of a square matrix.
#include <iostream>

int main() {
    int n = 0;
    if (!(std::cin >> n)) return 1;
    long long mainSum = 0, secondarySum = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            long long x = 0;
            std::cin >> x;
            if (i == j) mainSum += x;
            if (i + j == n - 1) secondarySum += x;
        }
    std::cout << mainSum << '\n' << secondarySum << '\n';
}
