// Task 13: sort every row ascending, then order the rows lexicographically.
#include <algorithm>
#include <iostream>
#include <vector>

int main() {
    int n = 0, m = 0;
    if (!(std::cin >> n >> m)) return 1;
    std::vector<std::vector<int>> a(n, std::vector<int>(m));
    for (auto& row : a) {
        for (auto& x : row) std::cin >> x;
        std::sort(row.begin(), row.end());
    }
    std::stable_sort(a.begin(), a.end());  // vector<int> compares lexicographically
    for (const auto& row : a) {
        for (int j = 0; j < m; ++j) std::cout << (j ? " " : "") << row[j];
        std::cout << '\n';
    }
}
