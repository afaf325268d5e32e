// Task 12: sort every row ascending, print the matrix and the number of
// columns that came out non-decreasing from top to bottom.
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
    for (const auto& row : a) {
        for (int j = 0; j < m; ++j) std::cout << (j ? " " : "") << row[j];
        std::cout << '\n';
    }
    int sortedColumns = 0;
    for (int j = 0; j < m; ++j) {
        bool ok = true;
        for (int i = 1; i < n && ok; ++i) ok = a[i - 1][j] <= a[i][j];
        if (ok) ++sortedColumns;
    }
    std::cout << sortedColumns << '\n';
}
