// Task 1: fill an n x m matrix row by row with 1..n*m.
#include <iostream>
#include <vector>

int main() {
    int n = 0, m = 0;
    if (!(std::cin >> n >> m)) return 1;
    std::vector<std::vector<int>> a(n, std::vector<int>(m));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) a[i][j] = i * m + j + 1;
    for (const auto& row : a) {
        for (int j = 0; j < m; ++j) std::cout << (j ? " " : "") << row[j];
        std::cout << '\n';
    }
}
