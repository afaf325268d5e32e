// Task 7: largest element and its first position in row-major order (1-based).
#include <iostream>

int main() {
    int n = 0, m = 0;
    if (!(std::cin >> n >> m)) return 1;
    long long best = 0;
    int bestRow = 0, bestCol = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            long long x = 0;
            std::cin >> x;
            if (bestRow == 0 || x > best) {
                best = x;
                bestRow = i;
                bestCol = j;
            }
        }
    std::cout << best << ' ' << bestRow << ' ' << bestCol << '\n';
}
