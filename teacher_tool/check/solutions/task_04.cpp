// Task 4: n x n matrix of nested frames; each element holds its frame number.
#include <algorithm>
#include <iostream>
#include <vector>

int main() {
    int n = 0;
    if (!(std::cin >> n)) return 1;
    std::vector<std::vector<int>> a(n, std::vector<int>(n, 0));
    // Paint frame f (1-based) over the square [f-1, n-f] x [f-1, n-f].
    for (int f = 1; 2 * (f - 1) < n; ++f) {
        int lo = f - 1, hi = n - f;
        for (int t = lo; t <= hi; ++t) {
            a[lo][t] = a[hi][t] = f;
            a[t][lo] = a[t][hi] = f;
        }
    }
    for (const auto& row : a) {
        for (int j = 0; j < n; ++j) std::cout << (j ? " " : "") << row[j];
        std::cout << '\n';
    }
}
