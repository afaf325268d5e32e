// Task 14: fill an n x m matrix column by column with 1..n*m.
#include <iostream>
#include <vector>

int main() {
    int n = 0, m = 0;
    if (!(std::cin >> n >> m)) return 1;
    std::vector<std::vector<int>> a(n, std::vector<int>(m));
    int k = 1;
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) a[i][j] = k++;
    for (const auto& row : a) {
        for (int j = 0; j < m; ++j) std::cout << (j ? " " : "") << row[j];
        std::cout << '\n';
    }
}
