// Task 5: spiral fill of an n x n matrix; print the element in row r, column c.
#include <iostream>
#include <vector>

int main() {
    int n = 0, r = 0, c = 0;
    if (!(std::cin >> n >> r >> c)) return 1;
    std::vector<std::vector<int>> a(n, std::vector<int>(n, 0));
    int top = 0, bottom = n - 1, left = 0, right = n - 1, k = 1;
    while (top <= bottom && left <= right) {
        for (int j = left; j <= right; ++j) a[top][j] = k++;
        ++top;
        for (int i = top; i <= bottom; ++i) a[i][right] = k++;
        --right;
        if (top <= bottom) {
            for (int j = right; j >= left; --j) a[bottom][j] = k++;
            --bottom;
        }
        if (left <= right) {
            for (int i = bottom; i >= top; --i) a[i][left] = k++;
            ++left;
        }
    }
    std::cout << a[r - 1][c - 1] << '\n';
}
