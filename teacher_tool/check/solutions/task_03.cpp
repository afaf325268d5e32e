// Task 3: transpose an n x m matrix.
#include <iostream>
#include <vector>

int main() {
    int n = 0, m = 0;
    if (!(std::cin >> n >> m)) return 1;
    std::vector<std::vector<int>> a(n, std::vector<int>(m));
    for (auto& row : a)
        for (auto& x : row) std::cin >> x;
    // The loops are swapped for output: the outer runs over columns, so a 2 x 3 input prints as 3
    // rows of 2.
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i < n; ++i) std::cout << (i ? " " : "") << a[i][j];
        std::cout << '\n';
    }
}
