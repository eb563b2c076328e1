// The floor: the least any SDL2 game does to show its first frame. Opens a window and renderer
// as the game does, loads one font and one picture, presents one frame and exits. Its start-up
// time and peak memory, measured beside the game's in the same run, are what the game's own are
// compared with.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: yapboz_floor FONT.ttf PICTURE.png\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    TTF_Font* font = TTF_OpenFont(argv[1], 48);
    SDL_Surface* picture = IMG_Load(argv[2]);
    if (!font || !picture) return 1;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Yapboz", SDL_Color{255, 255, 255, 255});
    SDL_Texture* label = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    SDL_SetRenderDrawColor(renderer, 120, 190, 240, 255);
    SDL_RenderClear(renderer);
    SDL_Rect where{140, 0, 720, 720};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    if (label) {
        SDL_Rect at{40, 40, text->w, text->h};
        SDL_RenderCopy(renderer, label, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
    if (label) SDL_DestroyTexture(label);
    if (text) SDL_FreeSurface(text);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
